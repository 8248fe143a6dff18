// E-mail jobs on the shared I/O thread: a script's e-mail is built on the GUI thread,
// posted, and sent later, one job at a time in posting order. Nobody waits for a job and
// no outcome is reported back.
#pragma once

#include <memory>
#include <string>

#include "mail/EmailSMTP.h"

// What the Lua global `email` does: builds the job from its nine arguments, with the
// default connection settings, and posts it. Returns at once.
void LuaEmail(const std::string& host, int port, int method, const std::string& user,
              const std::string& password, const std::string& from, const std::string& to,
              const std::string& subject, const std::string& body);

// Posts a prepared job to the shared I/O service. Safe from any thread.
void PostEmailJob(std::shared_ptr<EmailSMTP> job);

// Runs a job and drops it. Every failure ends here: its text goes to standard error,
// one line, and the I/O thread goes on with the next job.
void RunEmailJob(std::shared_ptr<EmailSMTP> job) noexcept;
