// Every option takes one value; unknown options and bad values are errors, never ignored.
#include "server/ServerOptions.h"

#include <charconv>

namespace server {
namespace {

// The whole text has to be the number: the end pointer check refuses "80x", and a value too large
// for int comes back as an error code. On failure out keeps what it held, so an option's default
// is untouched.
bool parseNumber(std::string_view text, int lo, int hi, int& out) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || ptr != text.data() + text.size() || value < lo || value > hi) return false;
  out = value;
  return true;
}

// Shortest accepted path is a slash and one more character. A query, fragment or percent escape is
// refused, so the option holds the path as plain characters.
bool isUrlPath(std::string_view p) {
  if (p.size() < 2 || p.size() > 200 || p[0] != '/') return false;
  // Bytes from 0x80 up are refused whether char is signed or not: as negative values they fall
  // under the first test, as positive ones under the last.
  for (char c : p)
    if (c <= ' ' || c == '?' || c == '#' || c == '%' || c >= 0x7F) return false;
  return true;
}

}  // namespace

// The two path defaults are taken from their constants, but the other defaults are typed into the
// text and must be changed together with the initialisers in ServerOptions.
std::string serverUsage() {
  return "usage: gridora-server [options]\n"
         "  --host ADDR            address to listen on (default 127.0.0.1)\n"
         "  --port N               port, 0 picks a free one (default 8787)\n"
         "  --content DIR          content folder (default server-content)\n"
         "  --web DIR              also serve the browser build in DIR at / (index.html, gridora.js...)\n"
         "  --password-file FILE   spreadsheet password (else env GRIDORA_SHEET_PASSWORD;\n"
         "                         without one every spreadsheet request is refused)\n"
         "  --sheet-id ID          only this spreadsheet id is answered (default: any)\n"
         "  --cert FILE --key FILE serve HTTPS with this certificate and key (PEM)\n"
         "  --week-rule RULE       calendar (default) or iso\n"
         "  --utc-offset +HH:MM    local time of the weekly change (default +00:00)\n"
         "  --now DATE[THH:MM[:SS]][Z|+HH:MM]  freeze the clock at this instant\n"
         "  --basic-gallery-path P path of the basic gallery packs (default " +
         std::string(DEFAULT_BASIC_GALLERY_PATH) +
         ")\n"
         "  --sheet-path P         path of the spreadsheet rows (default " +
         std::string(DEFAULT_SHEET_PATH) +
         ")\n"
         "  --threads N            worker threads (default 64)\n"
         "  --access-log FILE      '-' for standard output (default), 'off' for none\n"
         "  --help\n";
}

// Stops at the first bad argument and returns with error set; options read before it stay filled
// in, so a caller has to look at error before using them. A repeated option overwrites the earlier
// value.
ParsedOptions parseServerOptions(const std::vector<std::string_view>& args) {
  ParsedOptions out;
  ServerOptions& o = out.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view opt = args[i];
    // The help flag is the one option without a value, so it is handled before the value check.
    // Parsing goes on after it, and a later bad argument still sets error.
    if (opt == "--help" || opt == "-h") {
      o.help = true;
      continue;
    }
    // This runs before the name is looked up, so an unknown "--foo" at the end is reported as
    // needing a value.
    if (i + 1 >= args.size()) {
      out.error = std::string(opt) + " needs a value";
      if (opt.substr(0, 2) != "--") out.error = "unknown argument " + std::string(opt);
      return out;
    }
    // The value is taken whatever it starts with, which lets "--utc-offset -05:00" work.
    const std::string_view value = args[++i];
    const auto bad = [&](std::string_view why) {
      out.error = std::string(opt) + ": " + std::string(why) + " (" + std::string(value) + ")";
      return out;
    };
    if (opt == "--host") {
      if (value.empty()) return bad("empty address");
      o.host = value;
    } else if (opt == "--port") {
      if (!parseNumber(value, 0, 65535, o.port)) return bad("not a port number");
    } else if (opt == "--content") {
      o.content = value;
    } else if (opt == "--web") {
      if (value.empty()) return bad("empty folder name");
      o.web = value;
    } else if (opt == "--password-file") {
      o.passwordFile = value;
    } else if (opt == "--sheet-id") {
      o.sheetId = value;
    } else if (opt == "--cert") {
      o.cert = value;
    } else if (opt == "--key") {
      o.key = value;
    } else if (opt == "--week-rule") {
      const auto rule = parseWeekRule(value);
      if (!rule) return bad("expected calendar or iso");
      o.weekClock.rule = *rule;
    } else if (opt == "--utc-offset") {
      const auto offset = parseUtcOffset(value);
      if (!offset) return bad("expected +HH:MM or -HH:MM");
      o.weekClock.utcOffset = *offset;
    } else if (opt == "--now") {
      o.now = parseInstant(value);
      if (!o.now) return bad("not a date and time");
    } else if (opt == "--basic-gallery-path") {
      if (!isUrlPath(value)) return bad("not a plain URL path");
      o.basicGalleryPath = value;
    } else if (opt == "--sheet-path") {
      if (!isUrlPath(value)) return bad("not a plain URL path");
      o.sheetPath = value;
    } else if (opt == "--threads") {
      if (!parseNumber(value, 1, 1024, o.threads)) return bad("expected 1 to 1024");
    } else if (opt == "--access-log") {
      if (value.empty()) return bad("empty file name");
      o.accessLog = value;
    } else {
      out.error = "unknown option " + std::string(opt);
      return out;
    }
  }
  // Checked after the loop because the two may come in either order. Earlier errors have already
  // returned, so no message is overwritten here.
  if (o.cert.has_value() != o.key.has_value()) out.error = "--cert and --key go together";
  return out;
}

}  // namespace server
