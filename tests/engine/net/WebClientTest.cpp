// Web requests against servers this test starts on loopback: good answers, HTTP errors,
// and servers that refuse, stall, trickle, lie or never stop. Every bad case must end with
// the error flag and a log line within the time-outs, with bounded memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include <httplib.h>

#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "LoopbackServer.h"
#include "SelfSignedCert.h"

using engine::WebClient;
using engine::WebRequest;
using engine::WebSettings;
using testnet::Connection;
using testnet::LoopbackServer;

namespace {

// Short limits so the slow cases end quickly.
WebSettings testSettings() {
  WebSettings s;
  s.connectTimeout = std::chrono::milliseconds(2000);
  s.totalTimeout = std::chrono::milliseconds(8000);
  // Fewer than 100 bytes a second, for one second, counts as stalled; this ends /stall and
  // /trickle well before the total limit.
  s.lowSpeedBytesPerSecond = 100;
  s.lowSpeedTime = std::chrono::seconds(1);
  // 262144 bytes, which is exactly 16 blocks of 0x4000, so the endless bodies pass the limit with
  // their 17th block.
  s.maxBodyBytes = 256 * 1024;
  s.maxRedirects = 3;
  return s;
}

// Pumps like the frame loop until every request is done; waits on results, never sleeps.
void pumpUntilDone(WebClient& client, const std::vector<WebRequest>& requests) {
  // Far above the 8 s total limit of a request. If one never finishes, the loop still ends and the
  // test fails on its own checks instead of hanging.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  auto allDone = [&] {
    return std::all_of(requests.begin(), requests.end(), [](const WebRequest& r) { return r.done(); });
  };
  while (!allDone() && std::chrono::steady_clock::now() < deadline) {
    // Waiting does not complete a request; pump() on this thread does, so both calls are needed in
    // each round.
    client.waitForResult(std::chrono::milliseconds(500));
    client.pump();
  }
}

// All 256 byte values, four times over, so a client that stops at NUL or alters line ends would
// fail the comparison.
std::string binaryBody() {
  std::string b;
  for (int i = 0; i < 1024; ++i) b.push_back(static_cast<char>(i & 0xFF));
  return b;
}

// GoogleTest builds a new fixture for each test, so each gets its own server and port. SetUp
// registers the handlers first and starts the server last, because the connection threads read the
// handler map without a lock.
class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.on("/text", [](Connection& c) { c.send(LoopbackServer::response(200, "week 12_2024")); });
    server.on("/bytes", [](Connection& c) { c.send(LoopbackServer::response(200, binaryBody())); });
    server.on("/redirect", [](Connection& c) { c.send(LoopbackServer::response(302, "", "Location: /text\r\n")); });
    server.on("/loop", [](Connection& c) { c.send(LoopbackServer::response(302, "", "Location: /loop\r\n")); });
    server.on("/tofile", [](Connection& c) {
      c.send(LoopbackServer::response(302, "", "Location: file:///etc/passwd\r\n"));
    });
    // Redirect targets are held to the rules of the first URL. The port is known once started.
    auto redirectTo = [this](std::string pTarget) {
      // The returned handler holds its own copy of the target and fills in "PORT" only when a
      // request comes in, as it may be called more than once.
      return [this, pTarget](Connection& c) {
        std::string target = pTarget;
        const std::size_t mark = target.find("PORT");
        if (mark != std::string::npos) target.replace(mark, 4, std::to_string(server.port()));
        c.send(LoopbackServer::response(302, "", "Location: " + target + "\r\n"));
      };
    };
    // Of these four only the localhost target is expected to be followed. The others are refused
    // for plain http to an address that is not loopback, or for their scheme.
    server.on("/to-any-address", redirectTo("http://0.0.0.0:PORT/text"));
    server.on("/to-other-host", redirectTo("http://example.invalid/text"));
    server.on("/to-ftp", redirectTo("ftp://127.0.0.1:PORT/text"));
    server.on("/to-localhost", redirectTo("http://localhost:PORT/text"));
    // Sends the headers and then none of the promised 100 bytes. The long pause ends early once
    // the server stops.
    server.on("/stall", [](Connection& c) {
      c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
      c.pause(20000);
    });
    // One byte a second keeps the connection alive but stays far under the low-speed limit of 100.
    server.on("/trickle", [](Connection& c) {
      if (!c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n")) return;
      for (int i = 0; i < 100 && c.send("x"); ++i) {
        if (!c.pause(1000)) return;
      }
    });
    server.on("/short", [](Connection& c) {
      // Ten body bytes of a declared 5000, then serve() closes the connection, so 4990 are
      // missing.
      c.send("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\nonly ten b");
    });
    server.on("/chunked", [](Connection& c) {
      if (!c.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
      // Chunk sizes are written in hex: "4000" announces 0x4000, or 16384, bytes.
      std::string chunk = "4000\r\n" + std::string(0x4000, 'c') + "\r\n";
      // No final chunk is ever sent; the loop ends when the client hangs up or the server stops.
      while (c.send(chunk)) {
      }
    });
    server.on("/declared-big", [](Connection& c) {
      // The declared 100000000 bytes are over the limit but only 1000 are sent, so the expected
      // size error has to come from the header, not from counting.
      c.send("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n" + std::string(1000, 'b'));
      c.pause(5000);
    });
    // Without a length the body runs until the connection closes, so only counting the received
    // bytes can stop it.
    server.on("/undeclared-big", [](Connection& c) {
      if (!c.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
      std::string block(0x4000, 'u');
      while (c.send(block)) {
      }
    });
    server.start();
  }

  LoopbackServer server;
};

TEST_F(WebClientTest, TextBytesAndRedirectsArrive) {
  WebClient client(testSettings());
  WebRequest text = client.get(server.url("/text"));
  WebRequest bytes = client.get(server.url("/bytes"));
  WebRequest redirected = client.get(server.url("/redirect"));
  WebRequest toLoopback = client.get(server.url("/to-localhost"));
  EXPECT_FALSE(text.done()) << "results arrive only through pump()";
  // The list holds copies of the request handles, yet the originals show the results afterwards:
  // copies share one state.
  pumpUntilDone(client, {text, bytes, redirected, toLoopback});

  ASSERT_TRUE(text.done());
  EXPECT_FALSE(text.isError()) << text.error();
  EXPECT_EQ(text.text(), "week 12_2024");
  EXPECT_EQ(text.responseCode(), 200);
  ASSERT_FALSE(bytes.isError()) << bytes.error();
  std::string expected = binaryBody();
  ASSERT_EQ(bytes.bytes().size(), expected.size());
  // Compared as unsigned bytes, since char may be signed and 0xFF would then read as -1.
  EXPECT_TRUE(std::equal(bytes.bytes().begin(), bytes.bytes().end(), expected.begin(),
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
  EXPECT_FALSE(redirected.isError()) << redirected.error();
  EXPECT_EQ(redirected.text(), "week 12_2024");
  EXPECT_EQ(toLoopback.text(), "week 12_2024") << toLoopback.error();
  EXPECT_EQ(client.pending(), 0u);
}

TEST_F(WebClientTest, CallbacksRunInsidePumpOnTheCallingThread) {
  WebClient client(testSettings());
  std::thread::id ranOn;
  int calls = 0;
  WebRequest r = client.get(server.url("/text"), [&](const WebRequest& done) {
    ++calls;
    ranOn = std::this_thread::get_id();
    EXPECT_TRUE(done.done());
    EXPECT_EQ(done.text(), "week 12_2024");
  });
  pumpUntilDone(client, {r});
  // Exactly one call, although pumpUntilDone may pump several times.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// All misbehaving servers at once: they must all fail cleanly and in parallel.
TEST_F(WebClientTest, EveryBadAnswerEndsInAnErrorAndALogLine) {
  struct Case {
    std::string what;
    std::string url;
    std::string errorContains;
  };
  // closedPort() has released this port again, so connecting to it is expected to be refused.
  const std::string refused = "http://127.0.0.1:" + std::to_string(testnet::closedPort()) + "/text";
  const std::vector<Case> cases = {
      {"not found", server.url("/missing"), "HTTP 404"},
      {"refused connection", refused, "onnect"},
      {"stall after headers", server.url("/stall"), "timed out"},
      {"a byte a second", server.url("/trickle"), "timed out"},
      {"declared length longer than the body", server.url("/short"), "transfer closed"},
      {"endless chunked body", server.url("/chunked"), "body larger than"},
      {"declared length over the limit", server.url("/declared-big"), "body larger than"},
      {"undeclared body over the limit", server.url("/undeclared-big"), "body larger than"},
      {"redirect loop", server.url("/loop"), "redirects"},
      {"redirect to file://", server.url("/tofile"), "redirect refused: scheme file not allowed"},
      {"redirect to ftp://", server.url("/to-ftp"), "redirect refused: scheme ftp not allowed"},
      {"redirect to plain http on any address", server.url("/to-any-address"), "redirect refused: plain http"},
      {"redirect to plain http on another host", server.url("/to-other-host"), "redirect refused: plain http"},
      {"file scheme", "file:///etc/passwd", "not allowed"},
      {"ftp scheme", "ftp://127.0.0.1/x", "not allowed"},
      {"plain http to another host", "http://example.invalid/x", "https required"},
      {"malformed", "http://", "malformed"},
  };
  WebClient client(testSettings());
  engine::LogCapture log;
  std::vector<WebRequest> requests;
  // All requests are started before the first pump, so the slow cases overlap instead of adding up
  // their time-outs.
  for (const auto& c : cases) requests.push_back(client.get(c.url));
  pumpUntilDone(client, requests);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const WebRequest& r = requests[i];
    ASSERT_TRUE(r.done()) << cases[i].what;
    EXPECT_TRUE(r.isError()) << cases[i].what;
    // A partial body must not be handed out: /short, for one, did deliver ten bytes before it
    // failed.
    EXPECT_TRUE(r.text().empty()) << cases[i].what;
    EXPECT_NE(r.error().find(cases[i].errorContains), std::string::npos) << cases[i].what << ": " << r.error();
    // Each failure must be logged with the URL first asked for, also when a redirect was what
    // failed.
    EXPECT_TRUE(log.contains("web request failed: " + cases[i].url)) << cases[i].what;
  }
}

// A failed request is logged with its secrets masked: the sheet password never reaches the log.
TEST_F(WebClientTest, FailedRequestsAreLoggedWithoutTheirSecrets) {
  WebClient client(testSettings());
  engine::LogCapture log;
  WebRequest sheet = client.get(server.url("/missing?ssid=1&sheet=itemsData&pass=hunter2&action=GetData"));
  // "%61" is "a" and "%3D" is "=", so this decodes to pass=hunter2; masking that looks only for
  // the plain text "pass=" would miss it.
  WebRequest encoded = client.get(server.url("/missing?ssid=2&p%61ss%3Dhunter2"));
  pumpUntilDone(client, {sheet, encoded});
  ASSERT_TRUE(sheet.isError() && encoded.isError());
  // Only the value is replaced; the parameters around it stay readable in the log.
  EXPECT_TRUE(log.contains("web request failed: " + server.url("/missing?ssid=1&sheet=itemsData&pass=***&action=GetData")));
  EXPECT_FALSE(log.contains("hunter2"));
}

TEST(WebClientTls, SelfSignedCertificateIsRefusedUnlessTrusted) {
  std::string pattern = (std::filesystem::temp_directory_path() / "gridora-tls-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path dir = pattern;
  std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
  ASSERT_TRUE(testnet::writeSelfSignedCert(cert, key));

  httplib::SSLServer https(cert.c_str(), key.c_str());
  ASSERT_TRUE(https.is_valid());
  https.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  // Bound on this thread, so the port is known for the URL before the serving thread runs.
  int port = https.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { https.listen_after_bind(); });
  std::string url = "https://127.0.0.1:" + std::to_string(port) + "/text";

  {
    // No CA file is set here, so nothing vouches for the self-signed certificate and the body must
    // not arrive.
    WebClient client(testSettings());
    engine::LogCapture log;
    WebRequest r = client.get(url);
    pumpUntilDone(client, {r});
    EXPECT_TRUE(r.isError());
    EXPECT_TRUE(r.text().empty());
    EXPECT_NE(r.error().find("certificate"), std::string::npos) << r.error();
    EXPECT_TRUE(log.contains("web request failed: " + url));
  }
  {
    WebSettings trusting = testSettings();
    trusting.caFile = cert;
    WebClient client(trusting);
    WebRequest r = client.get(url);
    pumpUntilDone(client, {r});
    EXPECT_FALSE(r.isError()) << r.error();
    EXPECT_EQ(r.text(), "secret");
  }
  // stop() makes listen_after_bind return, which the join needs; a thread still joinable at its
  // destruction would end the process.
  https.stop();
  serving.join();
  std::filesystem::remove_all(dir);
}

TEST(WebClientShutdown, DestroyingTheClientWithRequestsInFlightReturnsPromptly) {
  // Declared before the client so that it outlives it: the connection is still open when the
  // client goes away.
  LoopbackServer server;
  server.on("/stall", [](Connection& c) {
    c.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
    c.pause(20000);
  });
  server.start();
  // Lives outside the block, so the handle is read after its client is gone.
  WebRequest r;
  {
    WebClient client(testSettings());
    r = client.get(server.url("/stall"));
  }
  // The client was never pumped, and destroying it must not mark the request as finished.
  EXPECT_FALSE(r.done());
}

}  // namespace
