// Serves the sandbox over HTTP, to this computer only.
#include "core/task_queue.h"
#include "sandbox/frame/sandbox.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <httplib.h>

#include <iostream>
#include <thread>

namespace tempi::sandbox {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kDefaultPort = 54321;
constexpr int kHighestPort = 65535;
constexpr int kFewestMembers = 8;
constexpr int kMostMembers = 5000;
/// Each open connection holds one thread.
constexpr int kConnections = 32;

// std::endl flushes, so a line shows at once even when the output goes to a pipe or a file.
void print(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

// Both bounds are allowed values. Text that is no number, or too large for an int, clears ok and
// is refused like a value out of range: "--port 70000" fails because 70000 is above 65535.
int numberOption(const QCommandLineParser& parser, const QString& name, int lowest, int highest) {
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < lowest || value > highest)
        throw ArgumentError(u"--%1 takes a number from %2 to %3."_s.arg(name).arg(lowest).arg(highest));
    return value;
}

/// The port that was taken; 0 asks for any free one.
int bind(httplib::Server& server, int port) {
    // The library's default would let two sandboxes share a port, each answering some of the requests.
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        // On Linux this lets a restarted sandbox take its port again while old connections still
        // linger in TIME_WAIT.
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server.set_tcp_nodelay(true);
    // The library takes ownership of the pool and deletes it when listening ends.
    server.new_task_queue = [] { return new httplib::ThreadPool(kConnections); };
    // bind_to_any_port gives the port or -1, but bind_to_port gives only true or false, which is
    // turned into the same form here.
    const int taken = port == 0 ? server.bind_to_any_port(kLoopback) : server.bind_to_port(kLoopback, port) ? port : -1;
    if (taken < 0) throw StateError(u"Port %1 is in use."_s.arg(port));
    return taken;
}

/// Through a provider, because the library compresses a plain body, and takes far longer over that than over the rest.
void setBody(httplib::Response& response, const QByteArray& body, const QByteArray& type) {
    // The library calls this after relay has returned, so the lambda must hold its own QByteArray.
    // The copy shares the bytes and does not duplicate them.
    const auto provide = [body](size_t offset, size_t length, httplib::DataSink& sink) {
        return sink.write(body.constData() + offset, length);
    };
    response.set_content_provider(size_t(body.size()), type.constData(), provide);
}

// Runs on one of the server's pool threads: it copies the request into the sandbox's own types,
// has the main thread answer it, and copies the reply back. A target that cannot be parsed is
// handled as an empty address.
void relay(Sandbox& sandbox, const httplib::Request& received, httplib::Response& response) {
    Request request{.method = QByteArray::fromStdString(received.method),
                    .url = Uri::tryParse(QString::fromStdString(received.target)).value_or(Uri()),
                    .body = QByteArray::fromStdString(received.body)};
    for (const auto& [name, value] : received.headers)
        request.headers.insert(QByteArray::fromStdString(name).toLower(), QByteArray::fromStdString(value));

    // The sandbox, like the clock that it reads, belongs to the main thread.
    Reply reply{.status = 500};
    // The reply keeps its status of 500 if handle ends before assigning another.
    const auto handle = [&] { runLogged([&] { reply = sandbox.handle(request); }); };
    // Blocks this thread until the main thread has run the lambda, which is why it may capture
    // locals by reference. It needs a running event loop, and would deadlock if called from the
    // main thread itself. Requests are thus handled one at a time, however many connections are
    // open.
    QMetaObject::invokeMethod(qGuiApp, handle, Qt::BlockingQueuedConnection);

    response.status = reply.status;
    // Taken out of the headers because the content provider sets the type itself, and the loop
    // below would add it a second time.
    const QByteArray type = reply.headers.take("content-type");
    if (!reply.body.isEmpty()) setBody(response, reply.body, type);
    for (const auto& [name, value] : reply.headers.asKeyValueRange())
        response.set_header(name.toStdString(), value.toStdString());
}

// The negative widths pad on the right, so that addresses and roles line up in columns.
void introduce(Sandbox& sandbox) {
    print(u"Sandbox at %1 (public key %2)"_s.arg(sandbox.origin(), kPublicKey));
    print(u"Accounts, all with the password %1:"_s.arg(kDemoPassword));
    for (const User& user : sandbox.company().users)
        print(u"  %1 %2 %3"_s.arg(user.email, -22).arg(user.role, -16).arg(user.displayName));
}

// The port is bound before the sandbox is built, because the sandbox's origin must name the real
// port, which for "--port 0" is known only after binding. Both options are checked before the port
// is taken.
int serve(const QCommandLineParser& parser) {
    const int members = numberOption(parser, u"members"_s, kFewestMembers, kMostMembers);
    httplib::Server server;
    const int port = bind(server, numberOption(parser, u"port"_s, 0, kHighestPort));
    Sandbox sandbox({.company = {.members = members},
                     .origin = u"http://%1:%2"_s.arg(QLatin1StringView(kLoopback)).arg(port),
                     .recordsRequests = false});
    const auto mails = sandbox.onMail().listen(
        [](const Mail& mail) { print(u"Mail to %1 (%2): %3"_s.arg(mail.to, mail.kind, mail.code)); });

    const httplib::Server::Handler handler = [&](const auto& request, auto& response) {
        relay(sandbox, request, response);
    };
    // The pattern matches any path, so finding the procedure or resource is left to the sandbox.
    server.Get(".*", handler).Post(".*", handler).Patch(".*", handler);
    introduce(sandbox);
    // listen_after_bind blocks until the server stops. It has a thread of its own because the main
    // thread must run the event loop that relay waits on.
    const std::jthread listener([&] { server.listen_after_bind(); });
    const int status = QGuiApplication::exec();
    // Must come before the end of the scope, where the jthread joins: without it the listener
    // would never return. Being declared last, the thread is also gone before the handler, the
    // sandbox and the server that it uses.
    server.stop();
    return status;
}

} // namespace
} // namespace tempi::sandbox

int main(int argc, char** argv) {
    using namespace tempi;
    // Drawing the pictures needs fonts, and no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built after the variable is set, because the platform plugin is chosen here. relay later
    // queues its work on this same object.
    const QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"A stand-in for Tempiro's backend, with a generated company."_s);
    parser.addHelpOption();
    parser.addOption({u"port"_s, u"The port; 0 takes any free one."_s, u"N"_s, QString::number(sandbox::kDefaultPort)});
    parser.addOption({u"members"_s, u"The size of the first workspace."_s, u"N"_s,
                      QString::number(sandbox::CompanyOptions().members)});
    // Prints and exits by itself for --help or an unknown option.
    parser.process(application);
    try {
        // A bad option value or a taken port arrives below as an Error, and becomes one line on
        // stderr and exit code 1.
        return sandbox::serve(parser);
    } catch (const Error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
