#include <gtest/gtest.h>

#include <QByteArray>

#include "platform/signing/Ed25519.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/SigningKey.h"

namespace {

using testing_support::SigningKey;

TEST(Ed25519, OnlyTheSignerOfTheExactTextIsAccepted) {
  testing_support::coreApplication();
  SigningKey key, other;
  ASSERT_TRUE(key.ok()) << key.error();
  ASSERT_TRUE(other.ok()) << other.error();
  const std::string text = "' myWebVel Internet Plugin\r\nFunction Install(u, p)\r\nEnd Function\r\n";
  const std::string raw = key.sign(text);
  ASSERT_EQ(raw.size(), 64u);
  std::string flipped = raw;
  flipped[10] = static_cast<char>(flipped[10] ^ 1);
  struct Case {
    const char* name;
    std::string publicKey, message, signature;
    bool valid;
  };
  const Case cases[] = {
      {"raw signature", key.publicKeyPem(), text, raw, true},
      {"Base64 signature with a line end", key.publicKeyPem(), text, key.signBase64(text) + "\r\n", true},
      {"one byte more in the text", key.publicKeyPem(), text + " ", raw, false},
      {"one bit flipped in the signature", key.publicKeyPem(), text, flipped, false},
      {"another key", other.publicKeyPem(), text, raw, false},
      {"signature cut short", key.publicKeyPem(), text, raw.substr(0, 63), false},
      {"empty signature", key.publicKeyPem(), text, "", false},
      {"Base64 of too few bytes", key.publicKeyPem(), text, "c2hvcnQ=", false},
      {"no key", "", text, raw, false},
      {"a private key in place of the public one",
       "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n", text, raw, false},
  };
  for (const auto& c : cases) {
    const signing::Verdict verdict = signing::verifyEd25519(c.publicKey, c.message, c.signature);
    EXPECT_EQ(verdict.valid, c.valid) << c.name;
    EXPECT_EQ(verdict.reason.empty(), c.valid) << c.name;
  }
}

}  // namespace
