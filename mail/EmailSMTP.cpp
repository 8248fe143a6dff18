#include "mail/EmailSMTP.h"

#include <iostream>

#include "mail/Base64.h"
#include "mail/EmailFailure.h"
#include "mail/JobCancellation.h"
#include "mail/SmtpMessage.h"
#include "mail/TcpConnection.h"
#include "mail/TlsChannel.h"

namespace {

const std::string CRLF = "\r\n";

void PrintReply(const std::string& reply) {
    std::cout.write(reply.data(), static_cast<std::streamsize>(reply.size()));
}

// Sends one command line and waits for its reply, which goes to standard output.
void Command(TlsChannel& channel, const std::string& line, const char* expectedCode) {
    channel.Write(line + CRLF);
    PrintReply(channel.ReadReply(expectedCode));
}

}  // namespace

void EmailSMTP::Send() {
    RefuseLineBreaks(host, from, to, subject);
    // Releasing the I/O thread cancels the job wherever it waits, except in the name
    // look-up, which cannot be abandoned.
    RefuseAddressBreaks(host, from, to);
    JobCancellation cancellation;
    TcpConnection tcp(host, port, connection.connectTimeout, &cancellation);
    JobCancellation::Watching watching(cancellation, tcp.NativeHandle());
    try {
        // A failure inside the dialogue leaves the channel's destructor to shut the
        // session down quietly before the connection closes.
        TlsChannel channel(tcp.NativeHandle(), method, TlsPeer{host, connection.caFile},
                           connection.serverTimeout);
        Converse(channel);
        channel.Close();
    } catch (...) {
        // The shut socket failed the step that was waiting: the cause is the cancel.
        if (cancellation.Cancelled())
            throw EmailFailure(EmailFailureText::CANCELLED);
        throw;
    }
}

void EmailSMTP::Converse(TlsChannel& channel) {
    PrintReply(channel.ReadReply("220"));
    Command(channel, "EHLO " + host, "250");
    Command(channel, "AUTH LOGIN ", "334");
    Command(channel, EncodeBase64(user), "334");
    Command(channel, EncodeBase64(password), "235");
    Command(channel, "MAIL FROM:<" + from + ">", "250");
    Command(channel, "RCPT TO:<" + to + ">", "250");
    Command(channel, "DATA", "354");
    for (const std::string& line : MessageLines(from, to, subject, body))
        channel.Write(line);
    Command(channel, ".", "250");
    std::cout << std::endl;  // the message's acceptance stands out, and is flushed
    Command(channel, "QUIT", "221");
}
