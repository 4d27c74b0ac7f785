// What a kit text costs: 500 DKText items created under one parent (until every deferred restyle
// has run), then a change of the environment's type scale over all of them, then a colour fade of
// 30 steps over all of them. Offscreen or on a display:
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_text_styling [rounds]
//
// Prints the median and the least of each figure in microseconds of CPU time per item (the fade per
// item and step).

#include "DesignKit/DesignKit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <time.h>

Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

namespace {

constexpr int itemCount = 500;
constexpr int fadeSteps = 30;

double least(const QList<double> &values)
{
    return values.isEmpty() ? 0 : *std::min_element(values.begin(), values.end());
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// CPU time of this thread: on a busy machine wall time mostly measures the neighbours.
class CpuClock
{
public:
    void start() { m_start = now(); }
    void restart() { start(); }
    double microseconds() const { return (now() - m_start) / 1e3; }

private:
    static double now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
    }
    double m_start = 0;
};

double microsecondsSince(const CpuClock &clock)
{
    return clock.microseconds();
}

void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

    QQmlEngine engine;
    // As the application does at launch: the import path and the kit's faces.
    DesignKit::initialize(engine);
    QQmlComponent parentComponent(&engine);
    parentComponent.setData("import QtQuick\nimport DesignKit\nItem { property real scale: 1; DKEnvironment.typeScale: scale }",
                            QUrl(QStringLiteral("qrc:/bench/Parent.qml")));
    QQmlComponent textComponent(&engine);
    textComponent.setData("import QtQuick\nimport DesignKit\n"
                          "DKText { property int n: 0; text: \"Heute \" + n; role: n % 11; strong: n % 3 === 0;"
                          " tone: DKTextTone.Custom }",
                          QUrl(QStringLiteral("qrc:/bench/Text.qml")));
    if (!parentComponent.isReady() || !textComponent.isReady()) {
        std::fprintf(stderr, "%s%s\n", qPrintable(parentComponent.errorString()), qPrintable(textComponent.errorString()));
        return 1;
    }

    QList<double> create, rescale, fade;
    for (int round = 0; round < rounds; ++round) {
        std::unique_ptr<QObject> root(parentComponent.create());
        auto *parent = qobject_cast<QQuickItem *>(root.get());
        QList<QObject *> texts;
        texts.reserve(itemCount);

        CpuClock clock;
        clock.start();
        for (int n = 0; n < itemCount; ++n) {
            QObject *text = textComponent.beginCreate(engine.rootContext());
            text->setProperty("n", n);
            qobject_cast<QQuickItem *>(text)->setParentItem(parent);
            textComponent.completeCreate();
            texts.append(text);
        }
        settle();
        create.append(microsecondsSince(clock) / itemCount);

        clock.restart();
        root->setProperty("scale", 1.25);
        settle();
        rescale.append(microsecondsSince(clock) / itemCount);

        clock.restart();
        for (int step = 0; step < fadeSteps; ++step) {
            const QColor colour = QColor::fromRgbF(0, 0, 0, float(step) / fadeSteps);
            for (QObject *text : texts)
                text->setProperty("customColor", colour);
            settle();
        }
        fade.append(microsecondsSince(clock) / (itemCount * fadeSteps));
        qDeleteAll(texts);
    }

    std::printf("DKText, %d items, CPU time, median and least of %d rounds (first round in brackets):\n", itemCount,
                rounds);
    std::printf("  create          %8.1f %8.1f us per item (%.1f)\n", median(create), least(create), create.first());
    std::printf("  type scale      %8.1f %8.1f us per item (%.1f)\n", median(rescale), least(rescale), rescale.first());
    std::printf("  colour fade     %8.1f %8.1f us per item and step (%.1f)\n", median(fade), least(fade), fade.first());
    std::fflush(stdout);
    return 0;
}
