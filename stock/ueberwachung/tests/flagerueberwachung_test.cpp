// The monitoring window offscreen: rows with their status colours and the
// overall status, adding and removing watched materials.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/ueberwachung/flagerueberwachung.h"

namespace {

// stands in for the forms of other areas the links open: what it was
// handed when created and afterwards
class TFAufgerufen : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
    Q_PROPERTY(QString TeileNr MEMBER TeileNr)
    Q_PROPERTY(int TeileArtIndex MEMBER TeileArtIndex)
    Q_PROPERTY(int StatusIndex MEMBER StatusIndex)
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AufPos MEMBER AufPos)
    Q_PROPERTY(QDateTime BisDatum MEMBER BisDatum)
public:
    // Reads both keys while the form is being constructed, so the caller must have them ready
    // before it creates the form. The part number, indexes and date come later through the
    // Q_PROPERTY names, the sort order through _Sortierung_Setzen.
    explicit TFAufgerufen(QWidget* owner = nullptr)
        : Form(owner), Schluessel(_Formularschluessel(this).Schluessel), Schluessel2(_Formularschluessel(this).Schluessel_2)
    {
    }
    // Called by name through Qt's meta-object system, so renaming it still compiles and only shows
    // as an empty Sortierung when the test runs.
    Q_INVOKABLE void _Sortierung_Setzen(const QString& s) { Sortierung = s; }
    QString Schluessel, Schluessel2, TeileNr, Sortierung;
    int TeileArtIndex = 0, StatusIndex = 0, AuftragNr = 0, AufPos = 0;
    QDateTime BisDatum;
    bool Gestartet = false;
public slots:
    // Both slots set the same flag: a test can tell that the opened form was started, but not by
    // which of the two names.
    void BtStartenClick() { Gestartet = true; }
    void BtAktualisierenClick() { Gestartet = true; }
};

// Opens the window on two materials with the same levels, of which only material 1 is watched;
// material 2 has stock and is there for the tests to add. The watched row belongs to user X while
// the login is another name, and the tests still expect it in the list, so the list is not limited
// to the user's own entries.
class UeberwachungsFenster : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        for (const char* s : {"insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)",
                              "insert into MATSTAMM (MATERIALNR, MATBEZEICH, MINBESTAND, MELDEBESTAND) values (1, 'Zink', 2, 5)",
                              "insert into MATSTAMM (MATERIALNR, MATBEZEICH, MINBESTAND, MELDEBESTAND) values (2, 'Alu', 2, 5)",
                              "insert into LAGERBESTAENDE_UEBERWACHUNG (BENUTZER, MAT_TEILE_NR, TEILEART) values ('X', '1', 'M')"})
            exec(QString::fromLatin1(s));
        buchen(bewegung(4, 1, 0, QStringLiteral("1"), QStringLiteral("M")));  // above minimum, not above reorder: yellow
        buchen(bewegung(9, 1, 0, QStringLiteral("2"), QStringLiteral("M")));  // green
        // Ends a transaction the bookings may have left open, so that the data is committed before
        // the window is created.
        if (m_tr->active())
            m_tr->commit();
        // Lower case here, while the status test expects MEIER in BENUTZER: adding a material
        // stores the login name in capitals.
        Anmeldename = QStringLiteral("meier");
        m_fenster = mv::vcl::createForm<TFLagerUeberwachung>(nullptr);
        m_fenster->show();
        // The tests call the load themselves; a timed start in between would make their row counts
        // depend on timing.
        m_fenster->tmr_Start.stop();
    }
    void TearDown() override
    {
        m_fenster->free();
        // Runs deletions that are still queued, so that no form outlives the database which the
        // base class takes down next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LagerTest::TearDown();
    }
    TFLagerUeberwachung* m_fenster = nullptr;
};

TEST_F(UeberwachungsFenster, StatusPerRowAndOverall)
{
    TFLagerUeberwachung* f = m_fenster;
    ASSERT_TRUE(f->btn_AktualisierenClick());
    ASSERT_EQ(f->wowGridLagerueberwachung->rowCount(), 1);
    // Column 8 holds the availability as formatted text with a decimal comma. Nothing is reserved
    // here, so it equals the stock of 4.
    EXPECT_EQ(f->wowGridLagerueberwachung->item(0, 8)->text(), QStringLiteral("4,00"));
    // The status cell carries the enum value as a number under Qt::UserRole + 1, so the check does
    // not depend on text or colour. 4 lies above the minimum of 2 but not above the reorder level
    // of 5.
    EXPECT_EQ(f->wowGridLagerueberwachung->item(0, 9)->data(Qt::UserRole + 1).toInt(), int(TUeberwachungsStatus::Gelb));
    EXPECT_EQ(f->pnlGesamtStatus->property("Status").toInt(), int(TUeberwachungsStatus::Gelb));
    // A successful load leaves the timer for the regular reload running.
    EXPECT_TRUE(f->tmr_Aktualisieren.isActive());
    // Adding writes the database row and refills the list of watched materials at once; the result
    // list is only checked after the next load.
    ASSERT_TRUE(f->Material_Hinzufuegen(QStringLiteral("2")));
    EXPECT_EQ(f->grdUeberwacht->rowCount(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select BENUTZER from LAGERBESTAENDE_UEBERWACHUNG where MAT_TEILE_NR = '2'")).toString(),
              QStringLiteral("MEIER"));
    // No material has the number "x", so it is refused, and the result list below still has two
    // rows.
    EXPECT_FALSE(f->Material_Hinzufuegen(QStringLiteral("x")));
    f->btn_AktualisierenClick();
    EXPECT_EQ(f->wowGridLagerueberwachung->rowCount(), 2);
    // Material 2 has 9 available, above its reorder level of 5. Rows come by material number, so
    // it is row 1.
    EXPECT_EQ(f->wowGridLagerueberwachung->item(1, 9)->data(Qt::UserRole + 1).toInt(), int(TUeberwachungsStatus::Gruen));
    // "Drucken" prints (see the print test) instead of closing the window
    EXPECT_TRUE(f->btn_Drucken->isEnabled());
    // The answer must be waiting before Material_Entfernen asks for confirmation. The removal also
    // needs a current row in the list of watched materials, which is set next.
    m_boxen->answer(mv::vcl::mrYes);
    f->grdUeberwacht->setCurrentCell(0, 0);
    f->Material_Entfernen();
    EXPECT_EQ(f->grdUeberwacht->rowCount(), 1);
}

// A material booking by the stock service shows in the loaded list without
// "Aktualisieren"; an article booking leaves it as it is.
TEST_F(UeberwachungsFenster, AMaterialBookingShowsAtOnce)
{
    TFLagerUeberwachung* f = m_fenster;
    ASSERT_TRUE(f->btn_AktualisierenClick());
    ASSERT_EQ(f->wowGridLagerueberwachung->rowCount(), 1);
    ASSERT_EQ(f->wowGridLagerueberwachung->item(0, 8)->text(), QStringLiteral("4,00"));
    // A result above 0 means the booking went through; if it had failed, the unchanged 4,00 below
    // would prove nothing.
    ASSERT_GT(buchen(bewegung(2)), 0);  // article A-1
    EXPECT_EQ(f->wowGridLagerueberwachung->item(0, 8)->text(), QStringLiteral("4,00"));
    ASSERT_GT(buchen(bewegung(3, 1, 0, QStringLiteral("1"), QStringLiteral("M"))), 0);
    ASSERT_EQ(f->wowGridLagerueberwachung->rowCount(), 1);
    // 4 + 3 = 7 without a load call in between. 7 is above the reorder level of 5, so the status
    // has to turn from yellow to green along with the quantity.
    EXPECT_EQ(f->wowGridLagerueberwachung->item(0, 8)->text(), QStringLiteral("7,00"));
    EXPECT_EQ(f->wowGridLagerueberwachung->item(0, 9)->data(Qt::UserRole + 1).toInt(), int(TUeberwachungsStatus::Gruen));
}

TEST_F(UeberwachungsFenster, TheGridMenuAndTitlesOpenTheMaterialsForms)
{
    const QStringList klassen{QStringLiteral("TFMatstamm"), QStringLiteral("TFReservierungen"), QStringLiteral("TFOffBest"),
                              QStringLiteral("TFLager")};
    for (const QString& k : klassen)
        Formularregister().registrieren<TFAufgerufen>(k);
    TFLagerUeberwachung* f = m_fenster;
    ASSERT_TRUE(f->Material_Hinzufuegen(QStringLiteral("2")));
    ASSERT_TRUE(f->btn_AktualisierenClick());
    ASSERT_EQ(f->wowGridLagerueberwachung->rowCount(), 2);
    // The links take their material from the current row. Row 1 is material 2, so a link that
    // always used the first row would hand over "1" and fail.
    f->wowGridLagerueberwachung->setCurrentCell(1, 1);
    // Asks the register afresh on each call. The result is null when no instance is open, so the
    // tests assert on it before they use it.
    auto geoeffnet = [](const QString& klasse) {
        return qobject_cast<TFAufgerufen*>(Formularregister().letzteInstanz(klasse));
    };

    // the title "Material-Nr. *" and the menu item: the material form
    emit f->wowGridLagerueberwachung->horizontalHeader()->sectionClicked(0);
    ASSERT_NE(geoeffnet(klassen[0]), nullptr);
    EXPECT_EQ(geoeffnet(klassen[0])->Schluessel, QStringLiteral("2"));
    // Freed before the menu item is tried; otherwise the form opened by the title would pass for
    // the one the item should open.
    geoeffnet(klassen[0])->free();
    f->pmi_Materialstamm->trigger();
    ASSERT_NE(geoeffnet(klassen[0]), nullptr);
    EXPECT_EQ(geoeffnet(klassen[0])->Schluessel, QStringLiteral("2"));

    // "reserviert *" and its item: the material's reservations by date
    for (int weg = 0; weg < 2; ++weg) {
        // The first pass goes through the title of column 5, the second through the menu item;
        // both must hand over the same values.
        if (weg == 0)
            emit f->wowGridLagerueberwachung->horizontalHeader()->sectionClicked(5);
        else
            f->pmi_Reservierungen->trigger();
        TFAufgerufen* r = geoeffnet(klassen[1]);
        ASSERT_NE(r, nullptr) << weg;
        EXPECT_EQ(r->Sortierung, QStringLiteral("Termin"));
        EXPECT_EQ(r->TeileArtIndex, 2);
        EXPECT_EQ(r->TeileNr, QStringLiteral("2"));
        EXPECT_TRUE(r->Gestartet);
        r->free();
    }
    // another title opens nothing
    emit f->wowGridLagerueberwachung->horizontalHeader()->sectionClicked(1);
    // Both passes freed their form, so an instance found here could only come from the click on
    // title 1.
    EXPECT_EQ(geoeffnet(klassen[1]), nullptr);

    f->pmi_OffeneBestellungen->trigger();
    ASSERT_NE(geoeffnet(klassen[2]), nullptr);
    EXPECT_EQ(geoeffnet(klassen[2])->TeileNr, QStringLiteral("2"));
    EXPECT_TRUE(geoeffnet(klassen[2])->Gestartet);

    f->pmi_InsLager->trigger();
    ASSERT_NE(geoeffnet(klassen[3]), nullptr);
    EXPECT_EQ(geoeffnet(klassen[3])->Schluessel, QStringLiteral("2"));
    EXPECT_EQ(geoeffnet(klassen[3])->Schluessel2, QStringLiteral("M"));

    for (const QString& k : klassen) {
        for (mv::vcl::Form* offen : Formularregister().instanzen(k))
            offen->free();
        Formularregister().entfernen(k);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

#include "flagerueberwachung_test.moc"
