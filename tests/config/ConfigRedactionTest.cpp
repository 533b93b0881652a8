// SPDX-FileCopyrightText: 2026 The FileFormatsVantero authors
// SPDX-License-Identifier: MIT

#include "config/ConfigRedaction.h"

#include "base/FileUtils.h"
#include "support/ConfigMaps.h"
#include "support/Expect.h"

#include <gtest/gtest.h>

using Reason = vn::ConfigRedaction::Reason;
using vn::VanteroConfigFile;

namespace {

QString example(const char *name)
{
    return vn::FileUtils::readText(QStringLiteral(VANTERO_EXAMPLE_DATA "/") +
                                   QString::fromLatin1(name));
}

const char *const kExamples[] = {"gate.cfg", "gate-factory.cfg", "entrance.cfg", "dock.cfg"};

/** What reading a text finds, without the values: "s{a=.;a=.;b=(null);}", and the fault if any. */
QString keysOf(const QString &text)
{
    VanteroConfigFile config;
    QString fault;
    try {
        (void)config.parse(text, {});
    } catch (const vn::ParseException &e) {
        fault = e.message();
    }
    const vn::VanteroConfigMap map = config.map();
    QString result;
    for (const QString &name : map.allSectionKeys()) {
        result += name + "{"_q;
        for (auto it = map.section(name).begin(); it != map.section(name).end(); ++it)
            result += it.key() + (it.value().isNull() ? "=(null);"_q : "=.;"_q);
        result += "}"_q;
    }
    return result + fault;
}

/** The text that the report describes. */
QString rebuilt(const QString &text, const QList<vn::ConfigRedaction> &replaced)
{
    QString result = text;
    for (int i = replaced.size(); i > 0; --i) {
        const vn::TextRange &range = replaced.at(i - 1).range;
        result.replace(int(range.offset), int(range.length), "***"_q);
    }
    return result;
}

/** All that is promised of every text. */
void expectPromises(const QString &text, const vn::RedactedConfig &redacted)
{
    EXPECT_EQ(keysOf(redacted.text), keysOf(text));
    EXPECT_EQ(redacted.text, rebuilt(text, redacted.replaced));
    const QStringList lines = text.split("\n"_q);
    for (const auto &list : {redacted.replaced, redacted.left}) {
        for (const vn::ConfigRedaction &redaction : list) {
            const vn::TextRange &range = redaction.range;
            EXPECT_EQ(range.endLine, range.line);
            EXPECT_EQ(range.endColumn - range.column, range.length);
            EXPECT_EQ(lines.at(range.line - 1).mid(range.column - 1, int(range.length)),
                      text.mid(int(range.offset), int(range.length)));
        }
    }
}

QString inSection(const QString &line)
{
    return "#:1.3=\n#:VN-3.0.6.29\n\nSECTION s\n"_q + line + "\nENDSECTION s\n"_q;
}

/** A line of a section, and what it becomes. */
struct Row
{
    const char *name;
    QString line;
    QString expected;
    Reason reason; // of the first place
};

std::ostream &operator<<(std::ostream &out, const Row &row)
{
    return out << row.name;
}

class SecretLine : public testing::TestWithParam<Row>
{
};

// clang-format off
const Row secrets[] = {
    // ---- keys: passwords
    {"password",            "password=Hunter2"_q,               "password=***"_q, Reason::Key},
    {"upperCase",           "PASSWORD=Hunter2"_q,               "PASSWORD=***"_q, Reason::Key},
    {"passwd",              "passwd=Hunter2"_q,                 "passwd=***"_q, Reason::Key},
    {"passwort",            "Passwort=Hunter2"_q,               "Passwort=***"_q, Reason::Key},
    {"passphrase",          "wifi_passphrase=correct horse"_q,  "wifi_passphrase=***"_q, Reason::Key},
    {"passcode",            "passcode=4711"_q,                  "passcode=***"_q, Reason::Key},
    {"pass",                "pass=Hunter2"_q,                   "pass=***"_q, Reason::Key},
    {"passBehind",          "smtp_pass=Hunter2"_q,              "smtp_pass=***"_q, Reason::Key},
    {"passCompound",        "ftppass=Hunter2"_q,                "ftppass=***"_q, Reason::Key},
    {"pwd",                 "PWD=Hunter2"_q,                    "PWD=***"_q, Reason::Key},
    {"pwdInside",           "admin_pwd_2=Hunter2"_q,            "admin_pwd_2=***"_q, Reason::Key},
    {"pw",                  "pw=Hunter2"_q,                     "pw=***"_q, Reason::Key},
    {"pin",                 "PIN=1234"_q,                       "PIN=***"_q, Reason::Key},
    {"simPincode",          "sim-pincode=1234"_q,               "sim-pincode=***"_q, Reason::Key},
    {"numberedPassword",    "user1_password2=Hunter2"_q,        "user1_password2=***"_q, Reason::Key},
    {"camelCase",           "smtpPassword=Hunter2"_q,           "smtpPassword=***"_q, Reason::Key},
    {"dotted",              "mail.smtp.password=Hunter2"_q,     "mail.smtp.password=***"_q, Reason::Key},
    {"blanksAroundEquals",  "password = Hunter2"_q,             "password =***"_q, Reason::Key},
    {"equalsInValue",       "password=a=b=c"_q,                 "password=***"_q, Reason::Key},
    {"separatorsInValue",   "password=a;b&c|d e,f"_q,           "password=***"_q, Reason::Key},
    {"umlautsInValue",      "password=Gr\u00f6\u00dfe"_q,       "password=***"_q, Reason::Key},
    {"beyondThePlane",      "password=\U0001F511"_q,            "password=***"_q, Reason::Key},
    {"oneCharacter",        "password=x"_q,                     "password=***"_q, Reason::Key},
    {"starsOfAnotherNumber", "password=****"_q,                 "password=***"_q, Reason::Key},
    {"lineOfRSecret",       "password=a\rb"_q,                  "password=***"_q, Reason::Key},
    // ---- keys: user names
    {"user",                "user=admin"_q,                     "user=***"_q, Reason::Key},
    {"userBehind",          "ftp_user=admin"_q,                 "ftp_user=***"_q, Reason::Key},
    {"username",            "UserName=admin"_q,                 "UserName=***"_q, Reason::Key},
    {"userId",              "user_id=17"_q,                     "user_id=***"_q, Reason::Key},
    {"users",               "users=admin,guest"_q,              "users=***"_q, Reason::Key},
    {"login",               "login=admin"_q,                    "login=***"_q, Reason::Key},
    {"loginName",           "smtp-login-name=admin"_q,          "smtp-login-name=***"_q, Reason::Key},
    {"account",             "account=admin"_q,                  "account=***"_q, Reason::Key},
    // ---- keys: tokens
    {"token",               "token=9f86d081"_q,                 "token=***"_q, Reason::Key},
    {"tokenInside",         "cloud_token_v2=9f86d081"_q,        "cloud_token_v2=***"_q, Reason::Key},
    {"secret",              "clientSecret=9f86d081"_q,          "clientSecret=***"_q, Reason::Key},
    {"credentials",         "credentials=admin:Hunter2"_q,      "credentials=***"_q, Reason::Key},
    {"authorization",       "Authorization=Basic YWRtaW4="_q,   "Authorization=***"_q, Reason::Key},
    {"cookie",              "cookie=sid:77"_q,                  "cookie=***"_q, Reason::Key},
    {"sessionId",           "session_id=77aa"_q,                "session_id=***"_q, Reason::Key},
    // ---- keys: community strings, keys, certificates
    {"community",           "snmp_community=public"_q,          "snmp_community=***"_q, Reason::Key},
    {"communityRw",         "rwcommunity=private"_q,            "rwcommunity=***"_q, Reason::Key},
    {"communityString",     "community_string=public"_q,        "community_string=***"_q, Reason::Key},
    {"key",                 "key=0011223344"_q,                 "key=***"_q, Reason::Key},
    {"wepKey",              "WEP_Key-1=0011223344"_q,           "WEP_Key-1=***"_q, Reason::Key},
    {"keys",                "authorized_keys=ssh-rsa AAAA"_q,   "authorized_keys=***"_q, Reason::Key},
    {"apiKey",              "api_key_cloud=0011"_q,             "api_key_cloud=***"_q, Reason::Key},
    {"privateKey",          "tls.private-key.pkcs8=MIIE"_q,     "tls.private-key.pkcs8=***"_q, Reason::Key},
    {"preSharedKey",        "presharedkey_hex=0011"_q,          "presharedkey_hex=***"_q, Reason::Key},
    {"psk",                 "wpa_psk=0011"_q,                   "wpa_psk=***"_q, Reason::Key},
    {"certificate",         "certificate=MIIB"_q,               "certificate=***"_q, Reason::Key},
    {"certificateInside",   "ca_certificate_2=MIIB"_q,          "ca_certificate_2=***"_q, Reason::Key},
    {"cert",                "client-cert=MIIB"_q,               "client-cert=***"_q, Reason::Key},
    {"pem",                 "server_pem=MIIB"_q,                "server_pem=***"_q, Reason::Key},
    // ---- inside values
    {"pairs",               "upload=user=admin;password=Hunter2"_q, "upload=user=***;password=***"_q, Reason::Assignment},
    {"pairsAndOthers",      "upload=host=10.0.0.5;user=admin;port=21"_q, "upload=host=10.0.0.5;user=***;port=21"_q, Reason::Assignment},
    {"pairsByCommas",       "upload=user=admin,password=a,b,port=21"_q, "upload=user=***,password=***,port=21"_q, Reason::Assignment},
    {"pairsByBlanks",       "upload=user=admin password=my secret port=21"_q, "upload=user=*** password=*** port=21"_q, Reason::Assignment},
    {"pairsByAmpersands",   "upload=a=1&pwd=Hunter2&b=2"_q,     "upload=a=1&pwd=***&b=2"_q, Reason::Assignment},
    {"pairsByBars",         "upload=a=1|pwd=Hunter2|b=2"_q,     "upload=a=1|pwd=***|b=2"_q, Reason::Assignment},
    {"byColon",             "upload=user: admin; port: 21"_q,   "upload=user: ***; port: 21"_q, Reason::Assignment},
    {"quoted",              "upload=password=\"a;b c\";port=21"_q, "upload=password=\"***\";port=21"_q, Reason::Assignment},
    {"singleQuoted",        "upload=password='a;b';port=21"_q,  "upload=password='***';port=21"_q, Reason::Assignment},
    {"quoteNeverClosed",    "upload=password=\"a;b"_q,          "upload=password=\"***"_q, Reason::Assignment},
    {"json",                "upload={\"password\": \"Hunter2\", \"port\": 21}"_q, "upload={\"password\": \"***\", \"port\": 21}"_q, Reason::Assignment},
    {"jsonNumber",          "upload={\"pin\":1234,\"port\":21}"_q, "upload={\"pin\":***,\"port\":21}"_q, Reason::Assignment},
    {"xml",                 "upload=<password>Hunter2</password>"_q, "upload=<password>***</password>"_q, Reason::Assignment},
    {"commandLine",         "run=fetch --password=Hunter2 --port=21"_q, "run=fetch --password=*** --port=21"_q, Reason::Assignment},
    {"blanksAroundSign",    "upload=password = Hunter2;x"_q,    "upload=password = ***;x"_q, Reason::Assignment},
    {"prefixedName",        "upload=smtp.password=Hunter2;x"_q, "upload=smtp.password=***;x"_q, Reason::Assignment},
    {"headerLine",          "http=Authorization: Basic YWRtaW46eA=="_q, "http=Authorization: ***"_q, Reason::Assignment},
    {"cookieLine",          "http=Cookie: sid=77"_q,            "http=Cookie: ***"_q, Reason::Assignment},
    {"inFrontOfTheKey",     "a=b=password=Hunter2"_q,           "a=b=password=***"_q, Reason::Assignment},
    // ---- URLs
    {"url",                 "target=ftp://cam:Hunter2@10.0.0.5/in"_q, "target=ftp://***:***@10.0.0.5/in"_q, Reason::Url},
    {"urlUserOnly",         "target=rtsp://cam@10.0.0.5/1"_q,   "target=rtsp://***@10.0.0.5/1"_q, Reason::Url},
    {"urlPasswordOnly",     "target=redis://:Hunter2@10.0.0.5"_q, "target=redis://:***@10.0.0.5"_q, Reason::Url},
    {"urlEmptyPassword",    "target=ftp://cam:@10.0.0.5"_q,     "target=ftp://***:@10.0.0.5"_q, Reason::Url},
    {"urlPort",             "target=http://cam:Hunter2@h:8080/p"_q, "target=http://***:***@h:8080/p"_q, Reason::Url},
    {"urlAtInPassword",     "target=ftp://cam:a@b@h/in"_q,      "target=ftp://***:***@h/in"_q, Reason::Url},
    {"urlColonInPassword",  "target=ftp://cam:a:b@h/in"_q,      "target=ftp://***:***@h/in"_q, Reason::Url},
    {"urlSlashInPassword",  "target=ftp://cam:a/b@h/in"_q,      "target=ftp://***:***@h/in"_q, Reason::Url},
    {"urlEscaped",          "target=ftp://cam:a%40b@h"_q,       "target=ftp://***:***@h"_q, Reason::Url},
    {"urlQuery",            "target=http://h/in?user=cam&pwd=a"_q, "target=http://h/in?user=***&pwd=***"_q, Reason::Assignment},
    {"urlIpv6",             "target=http://cam:a@[::1]:80/"_q,  "target=http://***:***@[::1]:80/"_q, Reason::Url},
    {"twoUrls",             "target=ftp://a:b@h1,ftp://c:d@h2"_q, "target=ftp://***:***@h1,ftp://***:***@h2"_q, Reason::Url},
    {"urlInQuotes",         "target=\"ftp://a:b@h\" x@y"_q,     "target=\"ftp://***:***@h\" x@y"_q, Reason::Url},
    {"urlUserCalledUser",   "target=ftp://user:word@host/"_q,   "target=ftp://***:***@host/"_q, Reason::Url},
    {"urlUserCalledToken",  "target=ftp://my-token:w@host:21/in"_q, "target=ftp://***:***@host:21/in"_q, Reason::Url},
    {"urlUserWithoutWord",  "target=ftp://user@host:21/in"_q,   "target=ftp://***@host:21/in"_q, Reason::Url},
    {"urlUserAtInWord",     "target=ftp://user:w@rd@host/"_q,   "target=ftp://***:***@host/"_q, Reason::Url},
    {"urlUserSlashInWord",  "target=ftp://user:w/rd@host/"_q,   "target=ftp://***:***@host/"_q, Reason::Url},
    {"urlUserNameInWord",   "target=ftp://cam:password=a@host/"_q, "target=ftp://***:***@host/"_q, Reason::Url},
    {"urlUserIpv6",         "target=ftp://user:word@[fe80::1]:21/"_q, "target=ftp://***:***@[fe80::1]:21/"_q, Reason::Url},
    {"urlUserTwice",        "target=ftp://user:a@h1/x,ftp://user:b@h2/"_q, "target=ftp://***:***@h1/x,ftp://***:***@h2/"_q, Reason::Url},
    {"urlUserBlankBetween", "target=ftp://user:a@h1/ http://login:b@h2/"_q, "target=ftp://***:***@h1/ http://***:***@h2/"_q, Reason::Url},
    {"urlBehindOneWithPort", "target=http://h1:80,ftp://user:b@h2"_q, "target=http://h1:80,ftp://***:***@h2"_q, Reason::Url},
    {"urlHostCalledToken",  "target=ftp://cam:a@token.host:21/in"_q, "target=ftp://***:***@token.host:21/in"_q, Reason::Url},
    {"urlThenAssignment",   "target=ftp://user:a@h/;password=b"_q, "target=ftp://***:***@h/;password=***"_q, Reason::Url},
    {"urlNoUserButAssignment", "target=x://password:abc"_q,     "target=x://password:***"_q, Reason::Assignment},
    {"urlUnderSecretKey",   "token=http://a:b@h"_q,             "token=***"_q, Reason::Key},
    // ---- shapes
    {"bearer",              "http=Bearer 9f86d081884c"_q,       "http=Bearer ***"_q, Reason::Shape},
    {"jsonWebToken",        "x=eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIx.c2ln"_q, "x=***"_q, Reason::Shape},
    {"sshRsa",              "x=ssh-rsa AAAAB3NzaC1yc2EAAAADAQAB cam"_q, "x=ssh-rsa *** cam"_q, Reason::Shape},
    {"sshEd25519",          "x=ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAA"_q, "x=ssh-ed25519 ***"_q, Reason::Shape},
    {"sshEcdsa",            "x=AAAAE2VjZHNhLXNoYTItbmlzdHAyNTY="_q, "x=***"_q, Reason::Shape},
    {"md5Crypt",            "x=root:$1$salt$qJH7.N4xYta3aEG/dfqo/0:0"_q, "x=root:***:0"_q, Reason::Shape},
    {"sha512Crypt",         "x=$6$rounds=5000$usesomesilly$D4IrlXatmP7rx3P3"_q, "x=***"_q, Reason::Shape},
    {"bcrypt",              "x=$2b$10$N9qo8uLOickgx2ZMRZoMyeIjZAgcfl7p92"_q, "x=***"_q, Reason::Shape},
    {"apacheMd5",           "x=$apr1$salt$xxxxxxxxxxxxxxxxxxxxx/"_q, "x=***"_q, Reason::Shape},
    {"argon2",              "x=$argon2id$v=19$m=65536,t=3,p=4$c29t$RdescudvJCsgt3"_q, "x=***"_q, Reason::Shape},
    {"pemInOneLine",        "x=a -----BEGIN RSA PRIVATE KEY-----\\nMIIE\\n-----END RSA PRIVATE KEY----- b"_q, "x=a *** b"_q, Reason::Shape},
    {"twoPems",             "x=-----BEGIN A-----1-----END A-----+-----BEGIN B-----2-----END B-----"_q, "x=***+***"_q, Reason::Shape},
    {"pemCut",              "x=-----BEGIN CERTIFICATE-----MIIB"_q, "x=***"_q, Reason::Shape},
    // ---- comments
    {"commentedEntry",      "#password=a;b"_q,                  "#password=***"_q, Reason::Assignment},
    {"remark",              "# The new password: Hunter2 (ask Bob)"_q, "# The new password:***"_q, Reason::Assignment},
    {"pairsInComment",      "# was user=admin;password=Hunter2"_q, "# was user=***"_q, Reason::Assignment},
    {"laterInComment",      "# on 10.0.0.5: password=Hunter2; done"_q, "# on 10.0.0.5: password=***; done"_q, Reason::Assignment},
    {"urlInComment",        "# see ftp://cam:Hunter2@h/in"_q,   "# see ftp://***:***@h/in"_q, Reason::Url},
};

const char *const harmless[] = {
    "name=South gate", "microphone=on", "motiondef=0,32,40,120,96,sensitivity=18",
    "subject=$(ID.NAM): event=$(EVT.TYP)", "recipient=guard@site.example", "table=always;0-6;00:00-24:00",
    "keyframe=30", "keyboard=de", "monkeys_eat=1", "user_agent=camera", "passive=1", "tokyo=1",
    "key_length=2048", "pinhole=1", "certainty=90", "compass_on=1",
    "password=", "password", "=", "x==", "password=***", "upload=user=***;password=***",
    "url=http://10.0.0.5:8080/path?mail=a@b", "url=http://10.0.0.5/a@b", "url=http://[fe80::1]/x",
    "url=http://token:8080/in", "url=http://api-token.host:80,http://h2:80",
    "url=://", "url=ftp://@h", "a=08:00-17:00", "a=b:c", "a=eyJx", "a=$1$", "a=$(1)", "a=Bearer of news",
    "# plain remark", "#", "#:", "# created 2011-03-09 21:14", "a=<b>c</b>", "a=>b", "a=user>b", "a=\"=b", "a='",
    "a=-----BEGINNING-----",
};
// clang-format on

} // namespace

TEST_P(SecretLine, isReplaced)
{
    const Row &row = GetParam();
    const QString text = inSection(row.line);
    const vn::RedactedConfig redacted = vn::redactConfig(text);
    EXPECT_EQ(redacted.text, inSection(row.expected));
    ASSERT_FALSE(redacted.replaced.isEmpty());
    EXPECT_EQ(redacted.replaced.first().reason, row.reason);
    EXPECT_EQ(redacted.replaced.first().section, "s"_q);
    EXPECT_EQ(redacted.replaced.first().range.line, 5);
    EXPECT_TRUE(redacted.left.isEmpty());
    EXPECT_TRUE(vn::redactConfig(redacted.text).replaced.isEmpty());
    expectPromises(text, redacted);
}

TEST_P(SecretLine, isReplacedWithoutTheRestOfAConfiguration)
{
    const Row &row = GetParam();
    EXPECT_EQ(vn::redactConfig("#x\n#y\n"_q + row.line).text, "#x\n#y\n"_q + row.expected);
}

TEST_P(SecretLine, keepsItsLineEnd)
{
    const Row &row = GetParam();
    EXPECT_EQ(vn::redactConfig(row.line + "\r\nx=1\r\n"_q).text, row.expected + "\r\nx=1\r\n"_q);
}

INSTANTIATE_TEST_SUITE_P(, SecretLine, testing::ValuesIn(secrets), nameOfRow);

TEST(HarmlessLines, stayAsTheyAre)
{
    for (const char *line : harmless) {
        SCOPED_TRACE(line);
        const QString text = inSection(QString::fromUtf8(line));
        const vn::RedactedConfig redacted = vn::redactConfig(text);
        EXPECT_EQ(redacted.text, text);
        EXPECT_TRUE(redacted.text.isSharedWith(text));
        EXPECT_TRUE(redacted.replaced.isEmpty());
        EXPECT_TRUE(redacted.left.isEmpty());
    }
}

TEST(SecretShapes, areKnownByTheirStartsOnceTheyAreLongEnough)
{
    const struct
    {
        QString start;
        int least;
    } rows[] = {
        {"eyJ"_q, 20},     {"AAAAB3NzaC1"_q, 20}, {"AAAAC3NzaC1"_q, 20}, {"AAAAE2VjZHNh"_q, 20},
        {"$1$"_q, 10},     {"$2a$"_q, 20},        {"$2b$"_q, 20},        {"$2y$"_q, 20},
        {"$5$"_q, 20},     {"$6$"_q, 20},         {"$y$"_q, 20},         {"$apr1$"_q, 10},
        {"$argon2"_q, 20},
    };
    for (const auto &row : rows) {
        const QString longEnough = row.start.leftJustified(row.least, QLatin1Char('a'));
        EXPECT_EQ(vn::redactConfig(inSection("x="_q + longEnough)).text, inSection("x=***"_q))
            << longEnough.toStdString();
        const QString tooShort = inSection("x="_q + longEnough.left(row.least - 1));
        EXPECT_EQ(vn::redactConfig(tooShort).text, tooShort);
    }
    EXPECT_EQ(vn::redactConfig(inSection("x=Bearer abcdefgh"_q)).text, inSection("x=Bearer ***"_q));
    const QString news = inSection("x=Bearer abcdefg"_q);
    EXPECT_EQ(vn::redactConfig(news).text, news);
}

TEST(ConfigRedaction, coversAHundredShapes)
{
    EXPECT_GE(std::size(secrets), 100U);
}

TEST(ConfigRedaction, tellsWhatWasReplacedWhere)
{
    const QString text = "#:1.3=\n#:VN-3\n\nSECTION ftp\r\nhost=h\nurl=ftp://cam:pw@h\n"
                         "password=x\nENDSECTION ftp\n# token: t\n"_q;
    const vn::RedactedConfig redacted = vn::redactConfig(text);
    EXPECT_EQ(redacted.text, "#:1.3=\n#:VN-3\n\nSECTION ftp\r\nhost=h\nurl=ftp://***:***@h\n"
                             "password=***\nENDSECTION ftp\n# token:***\n"_q);
    ASSERT_EQ(redacted.replaced.size(), 4);
    const vn::ConfigRedaction user = redacted.replaced.at(0);
    EXPECT_EQ(user.reason, Reason::Url);
    EXPECT_EQ(user.section, "ftp"_q);
    EXPECT_EQ(user.key, "url"_q);
    EXPECT_EQ(user.range.line, 6);
    EXPECT_EQ(user.range.column, 11);
    EXPECT_EQ(user.range.endLine, 6);
    EXPECT_EQ(user.range.endColumn, 14);
    EXPECT_EQ(user.range.offset, 45);
    EXPECT_EQ(user.range.length, 3);
    const vn::ConfigRedaction remark = redacted.replaced.at(3);
    EXPECT_EQ(remark.reason, Reason::Assignment);
    EXPECT_TRUE(remark.section.isNull());
    EXPECT_TRUE(remark.key.isNull());
    EXPECT_EQ(remark.range.line, 9);
    EXPECT_EQ(remark.range.column, 9);
    EXPECT_EQ(remark.range.length, 2);
}

TEST(ConfigRedaction, replacesAllValuesOfASectionWithSuchAName)
{
    const QString text =
        "\n\n\nSECTION passwords\nadmin=a\nguest\nempty=\nENDSECTION passwords\nadmin=b\n"_q;
    const vn::RedactedConfig redacted = vn::redactConfig(text);
    EXPECT_EQ(redacted.text, "\n\n\nSECTION passwords\nadmin=***\nguest\nempty=\n"
                             "ENDSECTION passwords\nadmin=b\n"_q);
    ASSERT_EQ(redacted.replaced.size(), 1);
    EXPECT_EQ(redacted.replaced.first().reason, Reason::Section);
    EXPECT_EQ(redacted.replaced.first().section, "passwords"_q);
}

TEST(ConfigRedaction, findsNothingInAnEmptyText)
{
    EXPECT_TRUE(vn::redactConfig(QString()).text.isNull());
    EXPECT_EQ(vn::redactConfig("\n"_q).text, "\n"_q);
}

// ---- What stays --------------------------------------------------------------------------------

TEST(ConfigRedaction, tellsOfSecretsThatStayAsTheyAreKeys)
{
    const QString text = inSection("password: Hunter2"_q);
    const vn::RedactedConfig redacted = vn::redactConfig(text);
    EXPECT_EQ(redacted.text, text);
    ASSERT_EQ(redacted.left.size(), 1);
    EXPECT_EQ(redacted.left.first().reason, Reason::Assignment);
    EXPECT_EQ(redacted.left.first().key, "password: Hunter2"_q);
    EXPECT_EQ(redacted.left.first().range.column, 11);
    expectPromises(text, redacted);
}

TEST(ConfigRedaction, tellsOfTheBeginningOfASecretThatStaysAsItIsPartOfAKey)
{
    const QString text = inSection("password: Hunter=2"_q);
    const vn::RedactedConfig redacted = vn::redactConfig(text);
    EXPECT_EQ(redacted.text, inSection("password: Hunter=***"_q));
    ASSERT_EQ(redacted.replaced.size(), 1);
    ASSERT_EQ(redacted.left.size(), 1);
    EXPECT_EQ(redacted.left.first().range.column, 11);
    EXPECT_EQ(redacted.left.first().range.length, 7); // "Hunter="
    expectPromises(text, redacted);
}

TEST(ConfigRedaction, tellsOfTheLinesOfAPemBlockThatWasPastedIn)
{
    const QString text = inSection("cert=-----BEGIN CERTIFICATE-----\nMIIBszCC\n# seen\nAQAB==\n"
                                   "-----END CERTIFICATE-----\nport=21"_q);
    const vn::RedactedConfig redacted = vn::redactConfig(text);
    EXPECT_EQ(redacted.text, inSection("cert=***\nMIIBszCC\n#***\nAQAB=***\n"
                                       "-----END CERTIFICATE-----\nport=21"_q));
    QStringList left;
    for (const vn::ConfigRedaction &redaction : redacted.left)
        left += redaction.key;
    EXPECT_EQ(left, (QStringList{"MIIBszCC"_q, "AQAB"_q, "-----END CERTIFICATE-----"_q}));
    EXPECT_EQ(keysOf(redacted.text), keysOf(text));
}

TEST(ConfigRedaction, endsAPemBlockWithItsSection)
{
    const QString text = inSection("cert=-----BEGIN X-----\nMIIB"_q) + "a=1\n"_q;
    EXPECT_EQ(vn::redactConfig(text).text, inSection("cert=***\nMIIB"_q) + "a=1\n"_q);
}

TEST(ConfigRedaction, tellsOfNamesOfSections)
{
    const QString text = "\n\n\nSECTION ftp://a:b@h\nx=1\nENDSECTION ftp://a:b@h\n"_q;
    const vn::RedactedConfig redacted = vn::redactConfig(text);
    EXPECT_EQ(redacted.text, text);
    EXPECT_EQ(redacted.left.size(), 4); // user and password, twice
    EXPECT_EQ(redacted.left.first().reason, Reason::Url);
}

// ---- Header ------------------------------------------------------------------------------------

TEST(ConfigRedaction, keepsWhatTheHeaderIsKnownBy)
{
    vn::ConfigRedactionRules rules;
    rules.patterns = {QRegularExpression("^.*$"_q)};
    const QString text = "#:1.3=====\n#:VN-3.0.6.29\n# Camera IP: 10.0.0.1\n# x Configuration of "
                         "10.0.0.2\nConfiguration of y\n# z\n\nSECTION s\na=1\nb\nENDSECTION s\n"
                         "# Configuration of 10.0.0.3\n"_q;
    const vn::RedactedConfig redacted = vn::redactConfig(text, rules);
    EXPECT_EQ(
        redacted.text,
        "#:***\n#:***\n# Camera IP: ***\n#***Configuration of ***\nConfiguration of y\n#***\n\n"
        "SECTION s\na=***\nb\nENDSECTION s\n#***\n"_q);
    EXPECT_EQ(keysOf(redacted.text), keysOf(text));
    // An empty second line ends no header.
    EXPECT_EQ(
        vn::redactConfig("#:1\n\n# Camera IP: 10.0.0.1\n\n# Camera IP: 10.0.0.2\n"_q, rules).text,
        "#:***\n\n# Camera IP: ***\n\n#***\n"_q);
}

TEST(ConfigRedaction, keepsTheAddressPhraseInsideASecretOfTheHeader)
{
    const QString text = "#:1\n#:2\npassword=x Configuration of 10.0.0.1\n\n"_q;
    const vn::RedactedConfig redacted = vn::redactConfig(text);
    EXPECT_EQ(redacted.text, "#:1\n#:2\npassword=***Configuration of ***\n\n"_q);
    EXPECT_EQ(redacted.replaced.size(), 2);
    expectPromises(text, redacted);
    // Behind the header the words say nothing.
    EXPECT_EQ(vn::redactConfig("#:1\n#:2\n\npassword=x Configuration of y\n"_q).text,
              "#:1\n#:2\n\npassword=***\n"_q);
}

// ---- Rules of the caller -----------------------------------------------------------------------

TEST(ConfigRedactionRules, replaceTheListOfKeys)
{
    vn::ConfigRedactionRules rules;
    rules.keys = QStringList{"serial*"_q, "wpa_1"_q};
    EXPECT_EQ(
        vn::redactConfig(inSection("Serial.No=7\npassword=x\nWPA_1=a\nWPA_2=b\nwpa=c"_q), rules)
            .text,
        inSection("Serial.No=***\npassword=x\nWPA_1=***\nWPA_2=b\nwpa=c"_q));
    rules.keys += vn::secretKeys();
    EXPECT_EQ(vn::redactConfig(inSection("serial=7\npassword=x"_q), rules).text,
              inSection("serial=***\npassword=***"_q));
}

struct NameRow
{
    const char *pattern;
    const char *name;
    bool matches;
};

TEST(ConfigRedactionRules, matchNamesWithStars)
{
    const NameRow rows[] = {
        {"a", "a", true},        {"a", "A", true},      {"A", "a", true},
        {"a", "ab", false},      {"a*", "ab", true},    {"*a", "ba", true},
        {"*a", "ab", false},     {"*a*", "bab", true},  {"a*b*c", "axbyc", true},
        {"a*b*c", "axc", false}, {"*ab", "aab", true},  {"a**b", "ab", true},
        {"*", "anything", true}, {"", "a", false},      {"a?", "ab", false},
        {"a.b", "a_b", false},   {"ab", "a_b-1", true}, {"*ab*", "x1a2b3", true},
    };
    for (const NameRow &row : rows) {
        vn::ConfigRedactionRules rules;
        rules.keys = QStringList{QString::fromLatin1(row.pattern)};
        const QString text = inSection(QString::fromLatin1(row.name) + "=v"_q);
        EXPECT_EQ(vn::redactConfig(text, rules).replaced.size(), row.matches ? 1 : 0)
            << row.pattern << ' ' << row.name;
    }
}

TEST(ConfigRedactionRules, takePatternsWholeOrTheirFirstGroup)
{
    vn::ConfigRedactionRules rules;
    rules.patterns = {QRegularExpression("\\b7-\\d{4}-\\d\\d\\b"_q),
                      QRegularExpression("^HOSTNAME=(\\w+)"_q)};
    const vn::RedactedConfig redacted = vn::redactConfig(example("gate.cfg"), rules);
    QString expected = example("gate.cfg");
    expected.replace("serial 7-2291-04"_q, "serial ***"_q);
    expected.replace("HOSTNAME=gate-south"_q, "HOSTNAME=***-south"_q);
    EXPECT_EQ(redacted.text, expected);
    ASSERT_EQ(redacted.replaced.size(), 2);
    EXPECT_EQ(redacted.replaced.first().reason, Reason::Pattern);
    EXPECT_EQ(redacted.replaced.last().key, "HOSTNAME"_q);
}

TEST(ConfigRedactionRules, neverTakePatternsIntoKeys)
{
    vn::ConfigRedactionRules rules;
    rules.patterns = {QRegularExpression("DNS.*"_q)};
    const QString text = inSection("DNS=10.0.0.1\nDNS\nx=DNS"_q);
    const vn::RedactedConfig redacted = vn::redactConfig(text, rules);
    EXPECT_EQ(redacted.text, inSection("DNS=***\nDNS\nx=***"_q));
    ASSERT_EQ(redacted.left.size(), 1);
    EXPECT_EQ(redacted.left.first().range.line, 6);
    expectPromises(text, redacted);
}

TEST(ConfigRedactionRules, passOverEmptyMatches)
{
    vn::ConfigRedactionRules rules;
    rules.patterns = {QRegularExpression("y*"_q), QRegularExpression("(z)?x"_q)};
    EXPECT_EQ(vn::redactConfig(inSection("a=xyyx"_q), rules).text, inSection("a=x***x"_q));
}

TEST(ConfigRedactionRules, refuseWhatIsNoPattern)
{
    vn::ConfigRedactionRules rules;
    rules.patterns = {QRegularExpression("(a"_q)};
    expectThrows<vn::ParseException>([&] { (void)vn::redactConfig("x"_q, rules); },
                                     "\"(a\" is no pattern: missing closing parenthesis"_q);
}

TEST(ConfigRedactionRules, replaceALineThatAPatternGivesUpOn)
{
    vn::ConfigRedactionRules rules;
    rules.patterns = {QRegularExpression("secret"_q)};
    const QString broken = "a=secret "_q + QChar(0xD800); // half a character
    const vn::RedactedConfig redacted = vn::redactConfig(inSection(broken), rules);
    EXPECT_EQ(redacted.text, inSection("a=***"_q));
    EXPECT_EQ(redacted.replaced.first().reason, Reason::Pattern);
}

// ---- Examples ----------------------------------------------------------------------------------

TEST(ConfigRedactionExamples, holdNoSecrets)
{
    for (const char *name : kExamples) {
        const QString text = example(name);
        const vn::RedactedConfig redacted = vn::redactConfig(text);
        EXPECT_EQ(redacted.text, text) << name;
        EXPECT_TRUE(redacted.replaced.isEmpty() && redacted.left.isEmpty()) << name;
    }
}

/** Each value, and a comment at each line, of each example takes a secret in turn. */
TEST(ConfigRedactionExamples, hideASecretAtEveryPlace)
{
    const QStringList values = {"user=admin;password=Hunter2"_q, "ftp://admin:Hunter2@h/in"_q,
                                "<token>Hunter2</token>"_q};
    int places = 0;
    for (const char *name : kExamples) {
        const QStringList lines = example(name).split("\n"_q);
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            const int equals = line.startsWith("#"_q) ? -1 : line.indexOf("="_q);
            const QString lineEnd = line.endsWith("\r"_q) ? "\r"_q : QString();
            for (const QString &value : values) {
                QStringList changed = lines;
                if (equals >= 0)
                    changed[i] = line.left(equals + 1) + value + lineEnd;
                else
                    changed.insert(i, "# "_q + value + lineEnd);
                const QString text = changed.join("\n"_q);
                const vn::RedactedConfig redacted = vn::redactConfig(text);
                ASSERT_FALSE(redacted.text.contains("Hunter2"_q)) << name << ':' << i + 1;
                for (const vn::ConfigRedaction &redaction : redacted.replaced)
                    ASSERT_EQ(redaction.range.line, i + 1) << name;
                expectPromises(text, redacted);
                ++places;
            }
        }
    }
    EXPECT_GT(places, 500);
}

TEST(ConfigRedactionExamples, hideAllAddressesWhenAsked)
{
    vn::ConfigRedactionRules rules;
    rules.patterns = {QRegularExpression("\\b\\d+\\.\\d+\\.\\d+\\.\\d+\\b"_q)};
    for (const char *name : kExamples) {
        const vn::RedactedConfig redacted = vn::redactConfig(example(name), rules);
        EXPECT_FALSE(redacted.text.contains(rules.patterns.first())) << name;
        EXPECT_GE(redacted.replaced.size(), 3) << name;
        EXPECT_TRUE(redacted.left.isEmpty());
        expectPromises(example(name), redacted);
    }
}

// ---- Every text --------------------------------------------------------------------------------

TEST(ConfigRedaction, keepsItsPromisesOnRandomTexts)
{
    const QStringList pieces = {"SECTION "_q,
                                "ENDSECTION "_q,
                                "s"_q,
                                "\n"_q,
                                "\n"_q,
                                "\r\n"_q,
                                "\r"_q,
                                "#"_q,
                                "#:"_q,
                                "="_q,
                                "="_q,
                                ":"_q,
                                ";"_q,
                                ","_q,
                                " "_q,
                                "\""_q,
                                "'"_q,
                                "user"_q,
                                "password"_q,
                                "ftp://"_q,
                                "@"_q,
                                "/"_q,
                                "Hunter2"_q,
                                "***"_q,
                                "*"_q,
                                "<"_q,
                                ">"_q,
                                "Bearer abcdefgh"_q,
                                "$1$abcdefgh"_q,
                                "eyJabcdefghijklmnopqrstuv"_q,
                                "-----BEGIN A-----"_q,
                                "-----END A-----"_q,
                                "# Camera IP: "_q,
                                "Configuration of "_q};
    Random random(20261122);
    int replaced = 0;
    for (int i = 0; i < 20000; ++i) {
        QString text = random.below(2) ? "#:1.3=\n#:VN\n\nSECTION s\n"_q : QString();
        for (unsigned count = random.below(30); count > 0; --count)
            text += random.oneOf(pieces);
        const vn::RedactedConfig redacted = vn::redactConfig(text);
        expectPromises(text, redacted);
        ASSERT_FALSE(testing::Test::HasFailure()) << text.toStdString();
        replaced += redacted.replaced.size();
    }
    EXPECT_GT(replaced, 5000);
}
