#include "mail/EmailJob.h"

#include <boost/asio/post.hpp>

#include <exception>
#include <iostream>
#include <utility>

#include "mail/EmailFailure.h"
#include "shell/IoService.h"

namespace {

// A failure's text is written for whoever watches the process's output. Replies go to
// standard output; this goes to standard error so that the two never interleave mid-line.
void ReportFailure(const char* text) noexcept {
    try {
        std::cerr << "email: " << text << std::endl;
    } catch (...) {
    }
}

}  // namespace

void LuaEmail(const std::string& host, int port, int method, const std::string& user,
              const std::string& password, const std::string& from, const std::string& to,
              const std::string& subject, const std::string& body) {
    auto job = std::make_shared<EmailSMTP>();
    job->host = host;
    job->port = port;
    job->method = method;
    job->user = user;
    job->password = password;
    job->from = from;
    job->to = to;
    job->subject = subject;
    job->body = body;
    PostEmailJob(std::move(job));
}

void PostEmailJob(std::shared_ptr<EmailSMTP> job) {
    const std::uint64_t posted = IoReleases();
    boost::asio::post(IoService, [job = std::move(job), posted]() mutable {
        // A job still queued when the thread was released was cancelled with it.
        if (IoReleases() != posted) {
            ReportFailure(EmailFailureText::CANCELLED);
            return;
        }
        RunEmailJob(std::move(job));
    });
}

void RunEmailJob(std::shared_ptr<EmailSMTP> job) noexcept {
    try {
        job->Send();
    } catch (const std::exception& failure) {
        ReportFailure(failure.what());
    } catch (...) {
        ReportFailure("unknown failure.");
    }
    job.reset();  // the last reference: the job ends on this thread
}
