// Helper of Backend.SecretService: reads and saves a token through the Secret Service of
// whatever session bus its environment names, and prints what happened.
//   keychain_probe <service>  ->  "token:<none>", "token:<unavailable>" or "token:<text>", then
//   "save:ok" or "save:<error>"

#include "Morvane/Backend/APIError.h"
#include "Morvane/Backend/SecretServiceKeychain.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Morvane;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;
    KeychainTokenStore store(std::make_shared<SecretServiceKeychain>(args.at(1)));
    QTextStream out(stdout);
    const TokenRead read = QCoro::waitFor(store.read());
    out << "token:"
        << (read.token ? *read.token : read.isUnavailable() ? QStringLiteral("<unavailable>") : QStringLiteral("<none>"))
        << '\n';
    // The failure is caught inside a coroutine: QCoro 0.8's waitFor does not return when the
    // task it waits for throws after a real wait.
    const auto saving = [](KeychainTokenStore &s) -> QCoro::Task<QString> {
        try {
            co_await s.save(QStringLiteral("probe-sekret"));
            co_return QStringLiteral("ok");
        } catch (const APIError &e) {
            co_return e.description();
        }
    };
    out << "save:" << QCoro::waitFor(saving(store)) << '\n';
    return 0;
}
