// Identifier parsing and the file-level operations of the save library.
#include "engine/save/SaveFiles.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Turns identifier text into a file name and an optional tag, then reads, changes and writes back
// whole containers of records in one folder. Changing one record is a read-modify-write: readFile
// decodes the old records, the method edits the list in memory, and writeFile encodes it and swaps
// it in through an atomic write. replaceFile skips the read and supplies a complete list. The two
// helpers return their errors unlogged, and the operations that return a SaveResult pass them
// through failure, which logs them with the caller's identifier. Nothing is cached between calls.
const char* saveErrorName(SaveError error) {
  switch (error) {
    case SaveError::None: return "ok";
    case SaveError::NotFound: return "not found";
    case SaveError::InvalidData: return "invalid data";
    case SaveError::IoError: return "i/o error";
    case SaveError::NoSaveType: return "no save type";
    case SaveError::BadIdentifier: return "bad identifier";
    case SaveError::TooLarge: return "too large";
  }
  return "unknown";
}

// Splits at the first '?': "slot1?tag=hero" gives file "slot1", tag "hero" and hasTag true, while
// "slot1" leaves the tag empty, which is how the default record is matched. On false, `why` holds
// the reason and `out` may be partly filled, so it must not be used.
bool parseSaveIdentifier(std::string_view id, SaveIdentifier& out, std::string& why) {
  out = {};
  static constexpr std::string_view TAG_MARK = "?tag=";
  std::string_view file = id;
  auto mark = id.find('?');
  if (mark != std::string_view::npos) {
    if (id.substr(mark, TAG_MARK.size()) != TAG_MARK) {
      why = "a '?' that does not start \"?tag=\"";
      return false;
    }
    file = id.substr(0, mark);
    std::string_view tag = id.substr(mark + TAG_MARK.size());
    if (tag.empty() || tag.size() > SaveLimits::MAX_TAG_BYTES) {
      why = "empty or too long tag";
      return false;
    }
    out.tag = std::string(tag);
    out.hasTag = true;
  }
  if (file.empty() || file.size() > 200 || file == "." || file == "..") {
    why = "empty or unusable file name";
    return false;
  }
  // The unsigned type matters: bytes of 0x80 and above would be negative in a signed char and be
  // refused as control characters, and with them UTF-8 names.
  for (unsigned char c : file) {
    if (c < 0x20 || c == '/' || c == '\\' || c == 0x7f) {
      why = "file name with a separator or control character";
      return false;
    }
  }
  // Reserved for the temporary file of the atomic write.
  if (file.size() >= 8 && file.substr(file.size() - 8) == ".writing") {
    why = "reserved file name";
    return false;
  }
  out.file = std::string(file);
  return true;
}

// The save types and file operations are held by reference, so both must outlive this object.
SaveFiles::SaveFiles(std::filesystem::path folder, const SaveTypes& types, FileOps& ops)
    : folder_(std::move(folder)), types_(types), ops_(ops) {}

// Expects a bare name, as the parser accepts or a folder listing gives, because operator/ drops
// the folder when its right side is an absolute path.
std::string SaveFiles::pathOf(const std::string& file) const { return (folder_ / file).string(); }

// Logs and builds the result in one step. A missing file or record is an ordinary answer, so it
// goes to the debug log only. The log line is built before `why` is moved into the result.
SaveResult SaveFiles::failure(SaveError error, std::string_view id, std::string why) {
  std::string line = "save file " + std::string(saveErrorName(error)) + ": " + std::string(id) + ": " + why;
  if (error == SaveError::NotFound) {
    logDebug(line);
  } else {
    logWarning(line);
  }
  return {error, std::move(why)};
}

SaveResult SaveFiles::readFile(const SaveIdentifier& id, std::vector<SaveRecord>& records) {
  std::vector<std::uint8_t> bytes;
  switch (ops_.read(pathOf(id.file), SaveLimits::MAX_FILE_BYTES, bytes)) {
    case ReadStatus::Ok: break;
    case ReadStatus::NotFound: return {SaveError::NotFound, "no such file"};
    // An oversized file is treated like a damaged one, so removing a tagged record from it deletes
    // the whole file.
    case ReadStatus::TooLarge: return {SaveError::InvalidData, "file larger than the save bound"};
    case ReadStatus::Error: return {SaveError::IoError, "cannot read the file"};
  }
  std::string why;
  if (!decodeSaveContainer(bytes, records, why)) return {SaveError::InvalidData, "damaged file: " + why};
  return {};
}

// Checks the encoded size before anything on disk is touched. An empty `temp` leaves the choice of
// temporary name to writeFileAtomic; replaceFile passes its twin's name instead.
SaveResult SaveFiles::writeFile(const SaveIdentifier& id, const std::vector<SaveRecord>& records, const std::string& temp) {
  std::vector<std::uint8_t> bytes = encodeSaveContainer(records);
  if (bytes.size() > SaveLimits::MAX_FILE_BYTES) return {SaveError::TooLarge, "file would exceed the save bound"};
  if (!ops_.makeDirs(folder_.string())) return {SaveError::IoError, "cannot create the save folder"};
  const bool written = temp.empty() ? writeFileAtomic(ops_, pathOf(id.file), bytes.data(), bytes.size())
                                    : writeFileAtomic(ops_, pathOf(id.file), bytes.data(), bytes.size(), pathOf(temp));
  if (!written) {
    return {SaveError::IoError, "write failed, previous file kept"};
  }
  return {};
}

// Without a tag only the file's presence is checked, not whether it holds a default record, so a
// following load can still report NotFound.
bool SaveFiles::exists(std::string_view idText) {
  SaveIdentifier id;
  std::string why;
  if (!parseSaveIdentifier(idText, id, why)) {
    failure(SaveError::BadIdentifier, idText, why);
    return false;
  }
  if (!id.hasTag) return ops_.exists(pathOf(id.file));
  std::vector<SaveRecord> records;
  SaveResult result = readFile(id, records);
  if (result.error == SaveError::NotFound) return false;
  // An i/o error also counts as present, so the caller goes on to load and learns the real reason
  // there.
  if (!result) return true;
  return std::any_of(records.begin(), records.end(), [&](const SaveRecord& r) { return r.tag == id.tag; });
}

// Adds or replaces one record and keeps the others. A missing file starts as an empty list; any
// other read error stops the save before a write.
SaveResult SaveFiles::saveRecord(std::string_view idText, std::vector<std::uint8_t> payload) {
  SaveIdentifier id;
  std::string why;
  if (!parseSaveIdentifier(idText, id, why)) return failure(SaveError::BadIdentifier, idText, why);
  if (payload.size() > SaveLimits::MAX_RECORD_BYTES) return failure(SaveError::TooLarge, idText, "record too large");
  std::vector<SaveRecord> records;
  SaveResult read = readFile(id, records);
  if (read.error == SaveError::NotFound) {
    records.clear();
  } else if (!read) {
    // Writing a record into a damaged file would drop the others without a word; the
    // caller decides (deleting the file or the record clears the way).
    return failure(read.error, idText, read.message);
  }
  // A known tag is replaced in place, keeping the record order; a new one goes to the end. The
  // count limit applies only to a new tag, so a full file still accepts updates.
  auto it = std::find_if(records.begin(), records.end(), [&](const SaveRecord& r) { return r.tag == id.tag; });
  if (it != records.end()) {
    it->payload = std::move(payload);
  } else {
    if (records.size() >= SaveLimits::MAX_RECORDS) return failure(SaveError::TooLarge, idText, "too many records");
    records.push_back({id.tag, std::move(payload)});
  }
  SaveResult written = writeFile(id, records);
  if (!written) return failure(written.error, idText, written.message);
  return {};
}

// Both names must be plain, different files, since the twin serves as the temporary file that is
// renamed over the target. All records are checked before the write, so a refused list leaves the
// disk unchanged.
SaveResult SaveFiles::replaceFile(std::string_view fileText, std::string_view twinText, const std::vector<SaveRecord>& records) {
  SaveIdentifier file, twin;
  std::string why;
  if (!parseSaveIdentifier(fileText, file, why)) return failure(SaveError::BadIdentifier, fileText, why);
  if (!parseSaveIdentifier(twinText, twin, why)) return failure(SaveError::BadIdentifier, twinText, why);
  if (file.hasTag || twin.hasTag || file.file == twin.file)
    return failure(SaveError::BadIdentifier, fileText, "a whole file and a different twin file are needed");
  if (records.size() > SaveLimits::MAX_RECORDS) return failure(SaveError::TooLarge, fileText, "too many records");
  for (std::size_t i = 0; i < records.size(); ++i) {
    const SaveRecord& r = records[i];
    // Unlike saveRecord, this refuses an empty tag, so a file written here has no default record.
    if (r.tag.empty() || r.tag.size() > SaveLimits::MAX_TAG_BYTES) return failure(SaveError::BadIdentifier, fileText, "empty or too long tag");
    if (r.payload.size() > SaveLimits::MAX_RECORD_BYTES) return failure(SaveError::TooLarge, fileText, "record too large");
    // Compares with the earlier records only, which finds each duplicate pair once. Lookups stop
    // at the first match, so a second record of the same tag could never be loaded.
    for (std::size_t j = 0; j < i; ++j)
      if (records[j].tag == r.tag) return failure(SaveError::BadIdentifier, fileText, "two records tagged " + r.tag);
  }
  SaveResult written = writeFile(file, records, twin.file);
  if (!written) return failure(written.error, fileText, written.message);
  return {};
}

// `payload` is assigned only when the record is found; on an error it keeps its content.
SaveResult SaveFiles::loadRecord(std::string_view idText, std::vector<std::uint8_t>& payload) {
  SaveIdentifier id;
  std::string why;
  if (!parseSaveIdentifier(idText, id, why)) return failure(SaveError::BadIdentifier, idText, why);
  std::vector<SaveRecord> records;
  SaveResult read = readFile(id, records);
  if (!read) return failure(read.error, idText, read.message);
  for (auto& r : records) {
    if (r.tag == id.tag) {
      payload = std::move(r.payload);
      return {};
    }
  }
  return failure(SaveError::NotFound, idText, "no such record");
}

// Removing a tagged record rewrites the file without it, and a missing file or record counts as
// success. Removing the last record leaves a container with no records, not a deleted file.
SaveResult SaveFiles::remove(std::string_view idText) {
  SaveIdentifier id;
  std::string why;
  if (!parseSaveIdentifier(idText, id, why)) return failure(SaveError::BadIdentifier, idText, why);
  std::string path = pathOf(id.file);
  if (id.hasTag) {
    std::vector<SaveRecord> records;
    SaveResult read = readFile(id, records);
    if (read.error == SaveError::NotFound) return {};
    if (read.ok()) {
      auto it = std::find_if(records.begin(), records.end(), [&](const SaveRecord& r) { return r.tag == id.tag; });
      if (it == records.end()) return {};
      records.erase(it);
      SaveResult written = writeFile(id, records);
      if (!written) return failure(written.error, idText, written.message);
      return {};
    }
    // Only invalid data falls through to deleting the file. After an i/o error the contents may be
    // intact, so the file is kept.
    if (read.error != SaveError::InvalidData) return failure(read.error, idText, read.message);
    logWarning("save file damaged, deleting it with its records: " + id.file);
  }
  if (!ops_.remove(path)) return failure(SaveError::IoError, idText, "cannot delete the file");
  // The directory is flushed so that the deletion itself survives a crash. An error here is
  // reported after the file was already removed.
  if (!ops_.syncDir(folder_.string())) return failure(SaveError::IoError, idText, "cannot flush the save folder");
  return {};
}

SaveResult SaveFiles::rename(std::string_view fromText, std::string_view toText) {
  SaveIdentifier from, to;
  std::string why;
  if (!parseSaveIdentifier(fromText, from, why)) return failure(SaveError::BadIdentifier, fromText, why);
  if (!parseSaveIdentifier(toText, to, why)) return failure(SaveError::BadIdentifier, toText, why);
  if (from.hasTag || to.hasTag) return failure(SaveError::BadIdentifier, fromText, "only whole files can be renamed");
  if (!ops_.exists(pathOf(from.file))) return failure(SaveError::NotFound, fromText, "no such file");
  // Checked after the existence test, so renaming a missing file to its own name still reports
  // NotFound.
  if (from.file == to.file) return {};
  if (!ops_.rename(pathOf(from.file), pathOf(to.file))) {
    return failure(SaveError::IoError, fromText, "cannot rename to " + to.file);
  }
  if (!ops_.syncDir(folder_.string())) return failure(SaveError::IoError, fromText, "cannot flush the save folder");
  return {};
}

// Recognizes leftovers by the suffix that the identifier parser refuses, so no save made under an
// accepted name is deleted. Run during a write, it could take away that write's temporary file.
int SaveFiles::removeStaleTemporaries() {
  static constexpr std::string_view SUFFIX = ".writing";
  int removed = 0;
  for (const std::string& name : ops_.listFiles(folder_.string())) {
    if (name.size() <= SUFFIX.size() || name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) != 0) continue;
    if (ops_.remove(pathOf(name))) {
      logInfo("save folder: removed the stale temporary file " + name);
      ++removed;
    } else {
      logWarning("save folder: cannot remove the stale temporary file " + name);
    }
  }
  return removed;
}

// A bad identifier, a tagged one and an unreadable file all give an empty list, without a log
// line. A default record appears as an empty string.
std::vector<std::string> SaveFiles::tags(std::string_view file) {
  std::vector<std::string> names;
  SaveIdentifier id;
  std::string why;
  if (!parseSaveIdentifier(file, id, why) || id.hasTag) return names;
  std::vector<SaveRecord> records;
  if (!readFile(id, records)) return names;
  for (const auto& r : records) names.push_back(r.tag);
  return names;
}

}  // namespace engine
