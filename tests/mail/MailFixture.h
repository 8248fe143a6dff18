// What the sender's tests share: one certificate for "localhost" made at run time, the
// file that makes the client trust it, and a job aimed at a loopback server.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "mail/EmailSMTP.h"
#include "mail/TlsChannel.h"
#include "support/ScriptedSmtpServer.h"
#include "support/TestCertificate.h"

inline const std::string USER = "trader@example.test";
inline const std::string USER_BASE64 = "dHJhZGVyQGV4YW1wbGUudGVzdA==";
inline const std::string PASSWORD = "s3cr3t-Pa55word!";
inline const std::string PASSWORD_BASE64 = "czNjcjN0LVBhNTV3b3JkIQ==";

class MailTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        certificate = std::make_unique<TestCertificate>("localhost");
        // One file per process: test programs may run side by side.
        trustedFile = certificate->WritePemFile("mail_test_server_" +
                                                std::to_string(getpid()) + ".pem");
    }
    static void TearDownTestSuite() {
        std::remove(trustedFile.c_str());
        certificate.reset();
    }

    static EmailSMTP JobFor(int port) {
        using namespace std::chrono_literals;
        EmailSMTP job;
        job.host = "localhost";
        job.port = port;
        job.method = TLS_METHOD_ANY;
        job.user = USER;
        job.password = PASSWORD;
        job.from = "algo@example.test";
        job.to = "desk@example.test";
        job.subject = "Fill report";
        job.body = "Bought 100 at 12.5";
        job.connection.caFile = trustedFile;
        job.connection.connectTimeout = 5s;
        job.connection.serverTimeout = 5s;
        return job;
    }

    // The failure text that ends the job, or "" when it succeeds.
    static std::string FailureOf(EmailSMTP& job) {
        try {
            job.Send();
        } catch (const std::exception& failure) {
            return failure.what();
        }
        return "";
    }

    static inline std::unique_ptr<TestCertificate> certificate;
    static inline std::string trustedFile;
};
