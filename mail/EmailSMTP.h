#pragma once

#include <string>

#include "mail/EmailSettings.h"

class TlsChannel;

// One e-mail: the server, the credentials, one sender, one recipient and the message.
// Send runs the whole SMTP dialogue over implicit TLS with AUTH LOGIN and writes every
// server reply to standard output as received. What the client sends is never written
// anywhere, so the password stays off the output.
class EmailSMTP {
public:
    std::string host;  // the server's name or address; also the argument of EHLO
    int port = 0;
    int method = 0;  // TLS method number (see TlsChannel.h)
    std::string user;
    std::string password;
    std::string from;
    std::string to;
    std::string subject;
    std::string body;
    EmailConnectionSettings connection;

    // Throws EmailFailure, or the I/O library's error for resolving or connecting, at
    // the first step that fails; no later line is sent.
    void Send();

private:
    void Converse(TlsChannel& channel);
};
