// A key and a self-signed certificate made at run time, for the test servers.
#pragma once

#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

class TestCertificate {
public:
    // A certificate for the DNS name given, valid from an hour ago for a day.
    explicit TestCertificate(const std::string& dnsName);

    EVP_PKEY* Key() const { return key.get(); }
    X509* Certificate() const { return certificate.get(); }

    // Writes the certificate as PEM to a fresh file under the test's temporary folder
    // and returns its path, for the client to trust.
    std::string WritePemFile(const std::string& fileName) const;

private:
    struct KeyFree {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    struct CertificateFree {
        void operator()(X509* certificate) const { X509_free(certificate); }
    };
    std::unique_ptr<EVP_PKEY, KeyFree> key;
    std::unique_ptr<X509, CertificateFree> certificate;
};
