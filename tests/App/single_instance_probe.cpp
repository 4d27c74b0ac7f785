// A process that wants to be the one Morvane under a given name on the session bus:
//   single_instance_probe NAME
// Prints "primary" and waits to be asked forward (then prints "activated" and ends with 0),
// or prints "handed off" and ends with 0, "failed" with 1, "unavailable" with 2.

#include "Morvane/App/Root/SingleInstance.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 64;
    Morvane::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    QTextStream out(stdout);
    switch (instance.claim()) {
    case Morvane::SingleInstance::Claim::primary:
        QObject::connect(&instance, &Morvane::SingleInstance::activated, &app, [&] {
            out << "activated" << Qt::endl;
            app.exit(0);
        });
        out << "primary" << Qt::endl;
        return app.exec();
    case Morvane::SingleInstance::Claim::handedOff:
        out << "handed off" << Qt::endl;
        return 0;
    case Morvane::SingleInstance::Claim::failed:
        out << "failed" << Qt::endl;
        return 1;
    case Morvane::SingleInstance::Claim::unavailable:
        out << "unavailable" << Qt::endl;
        return 2;
    }
    return 3;
}
