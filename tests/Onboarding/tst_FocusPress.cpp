/*
 * Relays of focus presses are checked end to end: a FocusPress is tied to an OnboardingModel and a
 * control, the test moves the model's focus and presses it, and a spy counts what comes out. A
 * signal is expected only when focus and control match and the FocusPress is active. The model's
 * lifetime is covered too.
 */
#include "Morvane/Onboarding/FocusPress.h"

#include <QSignalSpy>
#include <QTest>

using namespace Morvane;
using Focus = OnboardingModel::Focus;

class TestFocusPress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pressReachesOnlyItsActiveControl_data()
    {
        QTest::addColumn<Focus>("focused");
        QTest::addColumn<Focus>("control");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("presses");

        QTest::addRow("its control") << Focus::Secondary << Focus::Secondary << true << 1;
        QTest::addRow("another control") << Focus::Primary << Focus::Secondary << true << 0;
        QTest::addRow("inactive") << Focus::Secondary << Focus::Secondary << false << 0;
    }

    void pressReachesOnlyItsActiveControl()
    {
        QFETCH(Focus, focused);
        QFETCH(Focus, control);
        QFETCH(bool, active);
        QFETCH(int, presses);

        OnboardingModel model(OnboardingStep::calendar, false);
        FocusPress press;
        press.setModel(&model);
        press.setControl(control);
        press.setActive(active);
        QSignalSpy pressed(&press, &FocusPress::pressed);

        model.setFocus(focused);
        // True in all three rows, even where no signal follows, so the result says nothing about
        // this FocusPress having reacted.
        QVERIFY(model.pressFocused());
        QCOMPARE(pressed.count(), presses);
        // A second press of the same control comes again.
        QVERIFY(model.pressFocused());
        // The spy is not cleared between presses: 1 becomes 2, and 0 stays 0.
        QCOMPARE(pressed.count(), 2 * presses);
    }

    void anotherModelTakesOverAndAGoneOneIsLetGo()
    {
        auto first = std::make_unique<OnboardingModel>(OnboardingStep::calendar, false);
        OnboardingModel second(OnboardingStep::calendar, false);
        FocusPress press;
        press.setControl(Focus::Primary);
        press.setModel(first.get());
        // Must also end the tie to the first model, or the press on it below would be counted.
        press.setModel(&second);
        QSignalSpy pressed(&press, &FocusPress::pressed);

        first->setFocus(Focus::Primary);
        QVERIFY(first->pressFocused());
        QCOMPARE(pressed.count(), 0);
        second.setFocus(Focus::Primary);
        QVERIFY(second.pressFocused());
        QCOMPARE(pressed.count(), 1);

        press.setModel(first.get());
        // Destroyed while still set: model() has to turn null instead of keeping a dangling
        // pointer.
        first.reset();
        QCOMPARE(press.model(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestFocusPress)
#include "tst_FocusPress.moc"
