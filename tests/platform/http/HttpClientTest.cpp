/*
 * Drives the HTTP client against loopback servers and checks which event each outcome ends in:
 * Complete, IOError or SecurityError. A test sets up paths on its server, queues requests with
 * get, then calls drain, which polls until nothing is pending; the callbacks run inside those
 * polls and store their responses in locals of the test. Those locals are captured by reference,
 * so they have to outlive the drain that fills them. Expectations on responses therefore come
 * after drain, and a check placed before it can only show that nothing has been delivered yet.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "support/HttpTestServer.h"

using namespace vt::http;
using vt::test::HttpTestServer;

namespace {

// Polls until every request has finished; bounded so a fault cannot hang the test.
void drain(HttpClient& c) {
    // The loop ends when poll returns 0 or after 400 rounds, whichever comes first.
    for (int i = 0; i < 400 && c.poll(25) > 0; ++i) {
    }
    // Tells a finished run from one that merely used up its rounds. A fatal assertion in a helper
    // returns from the helper alone, so the calling test still goes on to its own checks after a
    // failure here.
    ASSERT_EQ(c.pending(), 0u);
}

// Builds the string from the whole byte range, so zero bytes inside a body survive the comparison.
std::string text(const Response& r) { return std::string(r.data.begin(), r.data.end()); }

}  // namespace

TEST(HttpClient, FetchesSeveralBodiesAtOnceAndDeliversOnlyFromPoll) {
    HttpTestServer server;
    // The length is given because the text holds a zero byte: 5 + 1 + 4 = 10. Without it the
    // string would stop after "alpha" and the test would no longer cover binary bodies.
    server.put("/a.bin", std::string("alpha\0beta", 10));
    server.put("/b.bin", std::string(200000, 'x'));
    HttpClient client;
    std::vector<Response> got;
    // The base address already ends in a slash, so paths are appended without their leading one.
    client.get(server.base() + "a.bin?1.0.3", [&](const Response& r) { got.push_back(r); });
    client.get(server.base() + "b.bin", [&](const Response& r) { got.push_back(r); });
    // get only queues: even a fast answer must not reach the callback before the first poll.
    EXPECT_TRUE(got.empty());
    drain(client);
    ASSERT_EQ(got.size(), 2u);
    for (auto& r : got) {
        EXPECT_EQ(r.event, Event::Complete) << r.url << " " << r.message;
        EXPECT_EQ(r.status, 200);
    }
    // Two parallel transfers may finish in either order, so the responses are told apart by URL
    // and not by position. The address comparison below then picks whichever element is left.
    auto& a = got[0].url.find("a.bin") != std::string::npos ? got[0] : got[1];
    auto& b = &a == &got[0] ? got[1] : got[0];
    EXPECT_EQ(text(a), std::string("alpha\0beta", 10));
    EXPECT_EQ(b.data.size(), 200000u);
    auto reqs = server.requests();
    // The body is registered under the bare path, yet the query must still arrive at the server as
    // it was written.
    EXPECT_NE(std::find(reqs.begin(), reqs.end(), "/a.bin?1.0.3"), reqs.end());
}

TEST(HttpClient, FailuresAreInputOutputErrors) {
    HttpTestServer server;
    server.failTimes("/gone", 1, 404);
    server.failTimes("/broken", 1, 500);
    server.refuse("/hangup");
    server.stall("/slow");
    // The inner server is destroyed at the end of the block, which leaves a port number that was
    // valid a moment ago but no longer has a listener.
    uint16_t closedPort;
    {
        HttpTestServer gone;
        closedPort = gone.port();
    }
    HttpClient client;
    std::map<std::string, Response> got;
    // The key is captured by value because the parameter is gone once keep returns, while the
    // callback runs much later, from poll. The map is captured by reference and outlives the
    // drain.
    auto keep = [&](const std::string& k) { return [&, k](const Response& r) { got[k] = r; }; };
    client.get(server.base() + "gone", keep("gone"));
    client.get(server.base() + "broken", keep("broken"));
    client.get(server.base() + "hangup", keep("hangup"));
    Options shortWait;
    // Applies to this one request; the other four keep the default options.
    shortWait.timeoutMs = 300;
    client.get(server.base() + "slow", keep("slow"), shortWait);
    client.get("http://127.0.0.1:" + std::to_string(closedPort) + "/x", keep("closed"));
    drain(client);
    // Five different keys mean that each request was answered. A second answer for the same key
    // would overwrite the first and not show up here.
    ASSERT_EQ(got.size(), 5u);
    for (auto& [k, r] : got) EXPECT_EQ(r.event, Event::IOError) << k;
    // An HTTP error still carries its status code, so a caller can tell 404 from 500 although both
    // raise the same event.
    EXPECT_EQ(got["gone"].status, 404);
    EXPECT_EQ(got["broken"].status, 500);
    EXPECT_TRUE(got["slow"].timedOut);
    // A dropped connection and an expired wait raise the same event; the timedOut flag is what
    // separates them.
    EXPECT_FALSE(got["hangup"].timedOut);
    EXPECT_FALSE(got["closed"].message.empty());
}

TEST(HttpClient, OnlyHttpAndHttpsAreFetched) {
    HttpClient client;
    std::vector<Response> got;
    // Three foreign schemes, an empty address and one with no scheme at all: each must be refused
    // with exactly one answer.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "", "relative/x"})
        client.get(url, [&](const Response& r) { got.push_back(r); });
    // Even a refusal that needs no network is held back until poll, so callers never see a
    // callback from inside get.
    EXPECT_TRUE(got.empty());
    drain(client);
    ASSERT_EQ(got.size(), 5u);
    for (auto& r : got) {
        EXPECT_EQ(r.event, Event::SecurityError) << r.url;
        EXPECT_TRUE(r.data.empty());
    }
    // The scheme is matched without regard to case and as a whole: "httpx" begins with "http" and
    // is still refused.
    EXPECT_TRUE(isFetchable("HTTP://example.invalid/"));
    EXPECT_TRUE(isFetchable("https://example.invalid/"));
    EXPECT_FALSE(isFetchable("httpx://example.invalid/"));
}

TEST(HttpClient, RedirectToAnotherSchemeIsASecurityError) {
    // A content server must not be able to make the client read local files through a redirect.
    HttpTestServer server;
    server.redirect("/sneaky", "file:///etc/passwd");
    server.put("/real", "R");
    // The counterpart case: a redirect that stays on HTTP is followed, so the refusal above is
    // about the target's scheme and not about redirects as such.
    server.redirect("/moved", "/real");
    HttpClient client;
    std::map<std::string, Response> got;
    client.get(server.base() + "sneaky", [&](const Response& r) { got["sneaky"] = r; });
    client.get(server.base() + "moved", [&](const Response& r) { got["moved"] = r; });
    drain(client);
    EXPECT_EQ(got["sneaky"].event, Event::SecurityError) << got["sneaky"].message;
    EXPECT_EQ(got["moved"].event, Event::Complete);
    EXPECT_EQ(text(got["moved"]), "R");
}

TEST(HttpClient, CertificateAndPolicyFailuresMapToSecurityError) {
    // classify is called directly with libcurl result codes, so these mappings need neither a
    // server nor a broken certificate.
    EXPECT_EQ(HttpClient::classify(CURLE_UNSUPPORTED_PROTOCOL, 0), Event::SecurityError);
    EXPECT_EQ(HttpClient::classify(CURLE_PEER_FAILED_VERIFICATION, 0), Event::SecurityError);
    EXPECT_EQ(HttpClient::classify(CURLE_SSL_CACERT_BADFILE, 0), Event::SecurityError);
    EXPECT_EQ(HttpClient::classify(CURLE_COULDNT_CONNECT, 0), Event::IOError);
    // Once the transfer itself succeeded, the HTTP status decides: 204 counts as success even
    // without a body, while a 301 that is still the final status does not.
    EXPECT_EQ(HttpClient::classify(CURLE_OK, 204), Event::Complete);
    EXPECT_EQ(HttpClient::classify(CURLE_OK, 301), Event::IOError);
}

TEST(HttpClient, CancelledRequestNeverCallsBack) {
    HttpTestServer server;
    server.put("/a", "A");
    server.put("/b", "B");
    HttpClient client;
    int calls = 0;
    auto id = client.get(server.base() + "a", [&](const Response&) { ++calls; });
    std::string b;
    client.get(server.base() + "b", [&](const Response& r) { b = text(r); });
    // Cancelled after being queued but before any poll. The second request stays in place to show
    // that the client goes on working and that only the cancelled callback is silent.
    client.cancel(id);
    drain(client);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(b, "B");
}

TEST(HttpClient, CallbackMayStartTheNextRequest) {
    HttpTestServer server;
    server.put("/1", "one");
    server.put("/2", "two");
    HttpClient client;
    std::vector<std::string> order;
    client.get(server.base() + "1", [&](const Response& r) {
        order.push_back(text(r));
        // Runs while poll is still delivering the first response. drain stops as soon as poll
        // returns 0, so the count poll returns has to include this new request, or "two" would
        // never be fetched.
        client.get(server.base() + "2", [&](const Response& r2) { order.push_back(text(r2)); });
    });
    drain(client);
    EXPECT_EQ(order, (std::vector<std::string>{"one", "two"}));
}

TEST(HttpClient, HttpsCertificateFailureIsASecurityError) {
    HttpTestServer server(HttpTestServer::Mode::Tls);
    server.put("/secure", "S");
    HttpClient client;
    std::map<std::string, Response> got;
    // Not trusted: a self-signed certificate fails verification.
    client.get(server.base() + "secure", [&](const Response& r) { got["untrusted"] = r; });
    // Trusted through its certificate: fetched.
    Options trusted;
    // Trust is set per request: the same client handles the untrusted request and the trusted ones
    // side by side, and one must not affect the other.
    trusted.caFile = server.caFile();
    client.get(server.base() + "secure", [&](const Response& r) { got["trusted"] = r; }, trusted);
    // Trusted, but asked under another host name than the certificate's.
    client.get("https://localhost:" + std::to_string(server.port()) + "/secure",
               [&](const Response& r) { got["wrong host"] = r; }, trusted);
    drain(client);
    EXPECT_EQ(got["untrusted"].event, Event::SecurityError) << got["untrusted"].message;
    EXPECT_EQ(got["wrong host"].event, Event::SecurityError) << got["wrong host"].message;
    EXPECT_EQ(got["trusted"].event, Event::Complete) << got["trusted"].message;
    EXPECT_EQ(text(got["trusted"]), "S");
    // A plain-HTTP server spoken to over https fails the handshake: an input/output error, not a certificate one.
    HttpTestServer plain;
    Options quick;
    quick.timeoutMs = 500;  // the plain server waits for a request line that never comes
    client.get("https://127.0.0.1:" + std::to_string(plain.port()) + "/x", [&](const Response& r) { got["plain"] = r; },
               quick);
    // The client is used again after a completed drain, with a new request added to it.
    drain(client);
    EXPECT_EQ(got["plain"].event, Event::IOError) << got["plain"].message;
}

TEST(HttpClient, ABodyPastTheRequestsLimitIsAnInputOutputErrorWithNothingKept) {
    HttpTestServer server;
    const std::string body(1000, 'b');
    server.put("/sized", body);
    server.put("/unsized", body, true);  // no length to refuse it by: cut off while it arrives
    struct Case {
        const char* path;
        size_t limit;
        Event event;
    };
    // The limit is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999, whether or not
    // the length is announced. A limit of 0 allows no bytes; it does not mean unlimited.
    const Case cases[] = {
        {"/sized", 1000, Event::Complete},
        {"/sized", 999, Event::IOError},
        {"/unsized", 1000, Event::Complete},
        {"/unsized", 999, Event::IOError},
        {"/unsized", 0, Event::IOError},
    };
    HttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at most " + std::to_string(c.limit));
        Options o;
        o.maxBodyBytes = c.limit;
        // Declared inside the loop and captured by reference, so the drain below must finish this
        // request before the round ends.
        Response got;
        // Adding 1 skips the leading slash of the path, since the base address already ends in
        // one.
        client.get(server.base() + (c.path + 1), [&](const Response& r) { got = r; }, o);
        drain(client);
        EXPECT_EQ(got.event, c.event) << got.message;
        if (c.event == Event::Complete) {
            EXPECT_EQ(text(got), body);
        } else {
            // The bytes that came in before the cut must not be handed over as if they were a
            // body.
            EXPECT_TRUE(got.data.empty());
            // IOError has many causes; the wording proves that the limit was the one that struck.
            EXPECT_NE(got.message.find("larger than"), std::string::npos) << got.message;
        }
    }
}

TEST(HttpClient, ARedirectNeverTakesAnHttpsRequestDownToHttp) {
    HttpTestServer secure(HttpTestServer::Mode::Tls), plain;
    plain.put("/real", "plain");
    secure.put("/real", "secure");
    // An absolute address on the other server, so following it would leave TLS.
    secure.redirect("/down", plain.base() + "real");
    secure.redirect("/moved", "/real");
    HttpClient client;
    Options trusted;
    trusted.caFile = secure.caFile();
    std::map<std::string, Response> got;
    client.get(secure.base() + "down", [&](const Response& r) { got["down"] = r; }, trusted);
    client.get(secure.base() + "moved", [&](const Response& r) { got["moved"] = r; }, trusted);
    drain(client);
    EXPECT_EQ(got["down"].event, Event::SecurityError) << got["down"].message;
    // The event alone could also be raised after the fetch. A count of zero shows that no request
    // went out in clear text.
    EXPECT_EQ(plain.count("/real"), 0);
    EXPECT_EQ(got["moved"].event, Event::Complete) << got["moved"].message;
    EXPECT_EQ(text(got["moved"]), "secure");
}
