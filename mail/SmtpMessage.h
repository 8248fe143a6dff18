// The texts that the dialogue sends besides its fixed commands.
#pragma once

#include <string>
#include <vector>

// Throws EmailFailure when the host or an address holds a NUL, '<' or '>': the resolver
// would read a host only up to its NUL, and an angle bracket would end the address in
// "MAIL FROM:<...>", "RCPT TO:<...>" or a header early, letting the rest pass as
// parameters or text of its own.
void RefuseAddressBreaks(const std::string& host, const std::string& from,
                         const std::string& to);

// Throws EmailFailure when a text that goes into a command line or a header field
// (host, from, to, subject) holds a CR or LF: such a text could smuggle in commands or
// header fields of its own.
void RefuseLineBreaks(const std::string& host, const std::string& from,
                      const std::string& to, const std::string& subject);

// The body as SMTP data: every line end becomes CR LF (a lone CR or LF included) and a
// line that begins with "." gets a second one, so no line of the body can end the data
// early.
std::string BodyAsSmtpData(const std::string& body);

// The lines written after DATA and before the closing ".", each with its CR LF: the
// header section, then, for a non-empty body, one multipart part holding it.
std::vector<std::string> MessageLines(const std::string& from, const std::string& to,
                                      const std::string& subject, const std::string& body);
