// The stand-in for the hosted backend: hand it a request and it gives the reply.
#pragma once

#include "core/notifier.h"
#include "sandbox/company/company.h"
#include "sandbox/frame/faults.h"
#include "sandbox/frame/message.h"

#include <map>
#include <memory>

namespace tempi::sandbox {

inline const QString kPublicKey = u"sandbox-key"_s;
inline const QString kDemoPassword = u"tempiro-demo"_s;

struct SandboxOptions {
    CompanyOptions company;
    /// Where clients reach it.
    QString origin = u"https://backend.sandbox.test"_s;
    bool recordsRequests = true;
};

struct RecordedRequest {
    /// The procedure, table or function; else "auth/token", "auth/otp"…, "storage/upload", "storage/sign" or
    /// "storage/download".
    QString name;
    QByteArray method;
    Uri url;
    Json parameters; // the body
    QString userUid; // empty without a valid token
};

/// What the backend would have sent by e-mail.
struct Mail {
    QString to;
    QString kind; // "email", "signup", "recovery", or a feature's own
    QString code;
    QString linkCode; // what the mail's link would hand to the application
};

struct StoredObject {
    QByteArray bytes;
    QByteArray contentType;
};

class Sandbox {
public:
    explicit Sandbox(SandboxOptions options = {});

    Reply handle(const Request& request);

    const QString& origin() const { return options_.origin; }
    Company& company() { return company_; }
    Faults& faults() { return faults_; }

    /// What a feature keeps between calls: one `T`, made on first use, from the company where it can be.
    template <class T>
    T& state() {
        static constexpr char kTag = 0;
        auto& slot = states_[&kTag];
        if (!slot) {
            if constexpr (std::is_constructible_v<T, Company&>)
                slot = std::make_shared<T>(company_);
            else
                slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }

    const QList<RecordedRequest>& requests() const { return requests_; }
    QList<RecordedRequest> requests(const char* name) const;
    int count(const char* name) const { return int(requests(name).size()); }
    /// The parameters of the latest request of that name; null when there was none.
    Json lastParameters(const char* name) const;
    void forgetRequests() { requests_.clear(); }

    void send(Mail mail);
    const QList<Mail>& mails() const { return mails_; }
    const Stream<Mail>& onMail() const { return mailed_; }

private:
    SandboxOptions options_;
    Company company_;
    Faults faults_;
    std::map<const void*, std::shared_ptr<void>> states_;
    QList<RecordedRequest> requests_;
    QList<Mail> mails_;
    Stream<Mail> mailed_;
};

} // namespace tempi::sandbox
