/*
 * Builds the test certificate with OpenSSL: a fresh P-256 key and a self-signed X.509 certificate.
 * The given DNS name appears both as the common name and as the subject alternative name. A helper
 * writes the certificate as a PEM file. Any failing OpenSSL step is turned into a runtime_error by
 * Require.
 */
#include "TestCertificate.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace {

void Require(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

void AddExtension(X509* certificate, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject both point at the certificate itself because it signs itself. No
    // configuration database is set, so extension values must be complete in their text.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Require(extension != nullptr, "extension");
    const int added = X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
    Require(added == 1, "add extension");
}

}  // namespace

TestCertificate::TestCertificate(const std::string& dnsName)
    : key(EVP_EC_gen("P-256")), certificate(X509_new()) {
    Require(key && certificate, "key or certificate");
    X509* cert = certificate.get();
    // The value 2 selects X.509 version 3, the version that allows extensions.
    Require(X509_set_version(cert, 2) == 1, "version");
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(dnsName.c_str()), -1, -1, 0);
    // The issuer name is the subject name, filled in just above.
    Require(X509_set_issuer_name(cert, name) == 1, "issuer");
    Require(X509_set_pubkey(cert, key.get()) == 1, "public key");
    AddExtension(cert, NID_subject_alt_name, "DNS:" + dnsName);
    // Marked as a CA so that the same certificate can be trusted as the root of its own one-link
    // chain.
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    // Signing comes after every field and extension is set, since any later change would break the
    // signature.
    Require(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signature");
}

std::string TestCertificate::WritePemFile(const std::string& fileName) const {
    const std::string path = ::testing::TempDir() + fileName;
    FILE* file = std::fopen(path.c_str(), "w");
    Require(file != nullptr, "open PEM file");
    const int written = PEM_write_X509(file, certificate.get());
    // The file is closed before the write result is checked, so a failed write still releases the
    // handle.
    std::fclose(file);
    Require(written == 1, "write PEM file");
    return path;
}
