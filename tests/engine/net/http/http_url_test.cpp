#include <gtest/gtest.h>

#include "engine/net/http/http_worker.h"

namespace vornak {
namespace {

struct CrackCase {
    const char* url;
    const char* host;
    int32_t port;
    const char* path;
    bool secure;
    const char* user;
    const char* password;
};

class HttpCrackUrlTest : public ::testing::TestWithParam<CrackCase> {};

TEST_P(HttpCrackUrlTest, AnAddressGivesItsPartsAndWhetherItGoesOverTls) {
    const CrackCase& test = GetParam();
    std::unique_ptr<HttpTransport> transport = HttpTransport_Make(HttpBackend::Curl).Value();
    Http_UrlParts parts;
    ASSERT_TRUE(Http_CrackUrl(*transport, test.url, parts));
    EXPECT_EQ(parts.host, test.host);
    EXPECT_EQ(parts.port, test.port);
    EXPECT_EQ(parts.path, test.path);
    EXPECT_EQ(parts.Secure(), test.secure);
    EXPECT_EQ(parts.user, test.user);
    EXPECT_EQ(parts.password, test.password);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, HttpCrackUrlTest,
    ::testing::Values(
        CrackCase{"http://example.org/a/b?q=1#top", "example.org", 80, "/a/b?q=1#top", false, "", ""},
        CrackCase{"http://example.org:8080/", "example.org", 8080, "/", false, "", ""},
        CrackCase{"http://example.org:443/x", "example.org", 443, "/x", true, "", ""},
        CrackCase{"https://example.org/", "example.org", 443, "/", true, "", ""},
        CrackCase{"https://example.org:8443/s", "example.org", 8443, "/s", true, "", ""},
        CrackCase{"http://ann:s3cret@example.org/", "example.org", 80, "/", false, "ann", "s3cret"},
        CrackCase{"http://[::1]:8080/v6", "[::1]", 8080, "/v6", false, "", ""},
        CrackCase{"http://example.org/a b", "example.org", 80, "/a%20b", false, "", ""}));

TEST(HttpCrackUrl, OtherProtocolsAreRefused) {
    std::unique_ptr<HttpTransport> transport = HttpTransport_Make(HttpBackend::Curl).Value();
    for (const char* url :
         {"file:///etc/passwd", "ftp://example.org/", "gopher://example.org/", "not a url"}) {
        Http_UrlParts parts;
        EXPECT_FALSE(Http_CrackUrl(*transport, url, parts)) << url;
        EXPECT_EQ(parts.host, "") << url;
    }
}

} // namespace
} // namespace vornak
