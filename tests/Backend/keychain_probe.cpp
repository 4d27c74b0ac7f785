// Helper of Backend.SecretService: reads and saves a token through the Secret Service of
// whatever session bus its environment names, and prints what happened.
//   keychain_probe <service>  ->  "token:<none>" or "token:<text>", then "save:ok" or "save:<error>"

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
    const auto token = store.token();
    out << "token:" << (token ? *token : QStringLiteral("<none>")) << '\n';
    try {
        store.save(QStringLiteral("probe-sekret"));
        out << "save:ok\n";
    } catch (const APIError &e) {
        out << "save:" << e.description() << '\n';
    }
    return 0;
}
