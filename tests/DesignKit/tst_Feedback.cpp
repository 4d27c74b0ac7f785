/*
 * Counts what a DKFeedback reports to the shared DKFeedbackSink while its trigger changes, with a
 * QSignalSpy on the sink's played signal. The sink is shared by the tests, so each one creates its
 * own spy first and counts from zero.
 */
#include "DesignKit/Controls/Metrics.h"

#include <QSignalSpy>
#include <QTest>

using namespace DesignKit;
using namespace Qt::StringLiterals;

class TestFeedback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playsOnChangesWhileEnabled()
    {
        QSignalSpy played(&DKFeedbackSink::shared(), &DKFeedbackSink::played);
        DKFeedback feedback;
        feedback.setEnabled(true);
        feedback.setTrigger(false); // the first value is no change
        QCOMPARE(played.count(), 0);

        feedback.setTrigger(true);
        feedback.setTrigger(false);
        QCOMPARE(played.count(), 2);
        QCOMPARE(played.last().at(0).value<DKFeedback::Kind>(), DKFeedback::Selection);

        feedback.setTrigger(false); // the value it already has
        QCOMPARE(played.count(), 2);
    }

    void silentWhileDisabledWithoutReplay()
    {
        QSignalSpy played(&DKFeedbackSink::shared(), &DKFeedbackSink::played);
        DKFeedback feedback;
        // These values are remembered although nothing plays: were they dropped, the 4 set after
        // enabling would be a first value, and the count would stay 0.
        feedback.setTrigger(1);
        feedback.setTrigger(2);
        feedback.setTrigger(3);
        QCOMPARE(played.count(), 0);
        feedback.setEnabled(true);
        QCOMPARE(played.count(), 0);
        feedback.setTrigger(4);
        QCOMPARE(played.count(), 1);
    }

    void equalValuesOfOtherNumericTypesAreNoChange()
    {
        QSignalSpy played(&DKFeedbackSink::shared(), &DKFeedbackSink::played);
        DKFeedback feedback;
        feedback.setEnabled(true);
        feedback.setTrigger(3);
        // Equality goes by numeric value, not by type: int 3 and double 3.0 are the same trigger.
        feedback.setTrigger(3.0);
        QCOMPARE(played.count(), 0);
        feedback.setTrigger(u"drei"_s);
        QCOMPARE(played.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFeedback)
#include "tst_Feedback.moc"
