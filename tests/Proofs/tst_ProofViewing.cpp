/*
 * Checks that a ProofViewing is identified by its caption alone while equality also sees its other
 * parts, and that its path and note reach QML as null when absent. The properties are read through
 * the meta-object, the same way a view reads them.
 */
#include "Morvane/ProofsCore/ProofViewing.h"

#include <QMetaProperty>
#include <QTest>

using Morvane::ProofViewing;

// Has to stand at global scope, because the macro specialises a template of Qt's own.
Q_DECLARE_METATYPE(Morvane::ProofViewing)

namespace {

// An unknown name gives an invalid variant, not a null one, so a renamed property fails the rows
// that expect null.
QVariant gadgetProperty(const ProofViewing &viewing, const char *name)
{
    const QMetaObject &meta = ProofViewing::staticMetaObject;
    return meta.property(meta.indexOfProperty(name)).readOnGadget(&viewing);
}

} // namespace

class TestProofViewing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The sheet follows the caption: another caption is another sheet, the same caption the same one.
    void identityIsTheCaption()
    {
        const ProofViewing photo{QStringLiteral("/api/v1/proofs/7"), std::nullopt, QStringLiteral("Joggen")};
        const ProofViewing withNote{QStringLiteral("/api/v1/proofs/7"), QStringLiteral("5 km"),
                                    QStringLiteral("Joggen")};
        const ProofViewing other{QStringLiteral("/api/v1/proofs/7"), std::nullopt, QStringLiteral("Lesen")};

        QCOMPARE(photo.id(), withNote.id());
        // Same id, yet not equal: the note changes the value without making it another sheet.
        QVERIFY(photo != withNote);
        QVERIFY(photo.id() != other.id());
    }

    // Views read absent parts as null, never as an empty text.
    void viewsReadAbsentPartsAsNull_data()
    {
        QTest::addColumn<ProofViewing>("viewing");
        QTest::addColumn<bool>("pathNull");
        QTest::addColumn<bool>("noteNull");

        QTest::addRow("photo only") << ProofViewing{QStringLiteral("/api/v1/proofs/7"), std::nullopt, {}} << false
                                    << true;
        QTest::addRow("note only") << ProofViewing{std::nullopt, QStringLiteral("5 km"), {}} << true << false;
        // A null QString inside a filled optional is still a note, so the view must receive a text
        // and not null.
        QTest::addRow("empty note is a note") << ProofViewing{std::nullopt, QString(), {}} << true << false;
        QTest::addRow("neither") << ProofViewing{} << true << true;
    }

    void viewsReadAbsentPartsAsNull()
    {
        QFETCH(ProofViewing, viewing);
        QFETCH(bool, pathNull);
        QFETCH(bool, noteNull);

        const QVariant path = gadgetProperty(viewing, "path");
        const QVariant note = gadgetProperty(viewing, "note");
        QCOMPARE(path.metaType() == QMetaType::fromType<std::nullptr_t>(), pathNull);
        QCOMPARE(note.metaType() == QMetaType::fromType<std::nullptr_t>(), noteNull);
        // The row set this part when the flag is false, so the optional may be dereferenced.
        if (!pathNull)
            QCOMPARE(path.toString(), *viewing.path);
        if (!noteNull)
            QCOMPARE(note.toString(), *viewing.note);
    }
};

QTEST_GUILESS_MAIN(TestProofViewing)
#include "tst_ProofViewing.moc"
