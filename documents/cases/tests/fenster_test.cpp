// The case windows offscreen: the overview's filters, the editor's new case
// and filing, the take-over dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDateEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTreeWidget>

#include "core/forms/auswahl.h"
#include "components/grid/dbgrid.h"
#include "core/forms/formdata.h"
#include "core/data/aenderungsdienst.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/auftragsanlage.h"
#include "core/schnittstellen/dokumentenarchiv.h"
#include "core/schnittstellen/testing/einkaufsbelege_attrappe.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/verkaufsbelege.h"
#include "platform/vcl/screen.h"
#include "platform/db/query.h"
#include "platform/vcl/modaltreiber.h"
#include "documents/archive/tests/archivtest.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/fenster/archivansprache.h"
#include "documents/archive/fenster/scanuebergabe.h"
#include "documents/cases/fenster/fdokindexierung.h"
#include "documents/cases/fenster/fvorgangedit.h"
#include "documents/cases/fenster/fvorgangstamm.h"
#include "documents/cases/fenster/fvorganguebernahme.h"

// These functions fill the program-wide register, which outlives a single test; tests that call
// them take entries out again by class name.
void Formulare_Vorgaenge_Registrieren(TFormularRegister& r);
void Formulare_Archivfenster_Registrieren(TFormularRegister& r);
void Schnittstellen_Dokumente_Registrieren(TFormularRegister& r);

// a partner list as far as the case windows pick from it: hands back one row
class VorgangPartnerliste : public mv::vcl::Form, public IAuswahlFenster {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    // The list always offers exactly one row, which the test sets before it closes the dialog with
    // OK or cancel.
    QVariantList Auswahl_Zeilen() const override { return {zeile}; }
    QVariantMap zeile;
};

// a document form as the take-over opens it: records how it was started,
// and for kinds that link themselves keeps the case it was handed
class VorgangZielformular : public mv::vcl::Form {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    Q_INVOKABLE bool _Beleg_Neu(int LiefNr)
    {
        neu(QStringLiteral("BESTKOPF"), "_Beleg_Neu " + QString::number(LiefNr));
        return true;
    }
    // Gestartet holds the start call with its partner number, Uebergeben the record number and
    // document kind of the case, such as "31 Auftrag (Kunde)"; the latter stays empty when no case
    // was handed over.
    QString Gestartet, Uebergeben;
    // Shared by all these forms, so each reported head gets the next number. It rises only when a
    // record kind is reported.
    static inline int Nummer = 5000;

    // An empty Satzart reports nothing, which is how the kinds that take the case themselves
    // behave. Otherwise the message goes out without a sender and during the start call, so the
    // take-over dialog has to be listening already.
    void neu(const QString& Satzart, const QString& Wie)
    {
        Gestartet = Wie;
        // the document's service tells of its new head
        if (!Satzart.isEmpty())
            TAenderungsdienst::Instanz().Melden(Satzart, QString::number(++Nummer), TAenderung::Neu);
    }
};

// the areas that start the new sales documents and orders, on the forms above
class VorgangBelegstart : public IVerkaufsbelege, public IAuftragsanlage {
public:
    bool Anfrage_Neu(mv::vcl::Form* Fenster, const QString& KundenNr) override
    {
        return start(Fenster, QStringLiteral("KUNDANFRAGEKOPF"), "_Anfrage_Neu " + KundenNr);
    }
    // The quick quotation shares form and record kind with the ordinary one; the added " schnell"
    // is what lets the test tell the two starts apart.
    bool Angebot_Neu(mv::vcl::Form* Fenster, const QString& KundenNr, bool Schnell) override
    {
        return start(Fenster, QStringLiteral("ANGEBOTSTAMM"), "_Angebot_Neu " + KundenNr + (Schnell ? " schnell" : ""));
    }
    // No record kind is passed, so no new head is reported; instead the form keeps the case it was
    // given.
    bool Vorkalkulation_Neu(mv::vcl::Form* Fenster, const QString& KundenNr, int Satznummer,
                            const QString& BelegArt) override
    {
        return start(Fenster, QString(), "_VkArtikel_Neu " + KundenNr, Satznummer, BelegArt);
    }
    bool Auftrag_Neu(mv::vcl::Form* Fenster, const QString& KundenNr, int Satznummer, const QString& BelegArt) override
    {
        return start(Fenster, QString(), "_Auftrag_Neu " + KundenNr, Satznummer, BelegArt);
    }

private:
    // A record number of 0 stands for no case handed over and leaves Uebergeben empty.
    static bool start(mv::vcl::Form* Fenster, const QString& Satzart, const QString& Wie, int Satznummer = 0,
                      const QString& BelegArt = QString())
    {
        // A window of another class is answered with false, on which the take-over dialog names
        // the form as not included.
        auto* f = qobject_cast<VorgangZielformular*>(Fenster);
        if (!f)
            return false;
        if (Satznummer)
            f->Uebergeben = QString::number(Satznummer) + QLatin1Char(' ') + BelegArt;
        f->neu(Satzart, Wie);
        return true;
    }
};

namespace {

class VorgangFenster : public archivtest::ArchivFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, since the archive module used in the next line comes
        // from it.
        ArchivFixture::SetUp();
        // Replaces the module's number source by a counter, so the names of filed documents can be
        // predicted: the first one in a test gets 800, the next 801.
        m_dms->NeueNummer = [this] { return m_nummer++; };
    }
    int m_nummer = 800;
};

TEST_F(VorgangFenster, TheOverviewOpenedFromAnOrderListsItsOpenCases)
{
    // Two cases belong to order 4711, one open and one done; the third belongs to order 4712 and
    // the fourth has no target document.
    for (const char* sql :
         {"insert into vorgang (nummer, vorgang_id, kurz_text, ziel_beleg_art, ziel_beleg_nr, erledigt) values "
          "(1, 1, 'a', 'Auftrag (Kunde)', '4711', 'N')",
          "insert into vorgang (nummer, vorgang_id, kurz_text, ziel_beleg_art, ziel_beleg_nr, erledigt) values "
          "(2, 2, 'b', 'Auftrag (Kunde)', '4711', 'J')",
          "insert into vorgang (nummer, vorgang_id, kurz_text, ziel_beleg_art, ziel_beleg_nr, erledigt) values "
          "(3, 3, 'c', 'Auftrag (Kunde)', '4712', 'N')",
          "insert into vorgang (nummer, vorgang_id, kurz_text, erledigt) values (4, 4, 'd', 'N')"})
        exec(QString::fromLatin1(sql));
    auto* f = mv::vcl::createForm<TFDMS_VorgangStamm>(nullptr);
    EXPECT_STREQ(f->metaObject()->className(), "TFDMS_VorgangStamm");
    f->Aktualisieren();
    // Without any filter set, the done case 2 is left out and cases 1, 3 and 4 remain.
    EXPECT_EQ(f->grd_Liste->Count(), 3);
    // Kind 3 is the customer's order. Together with number 4711 and done cases hidden, only case 1
    // fits.
    f->_Filter_Setzen(3, QStringLiteral("4711"), false);
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    EXPECT_EQ(f->Aktueller_Schluessel(), QStringLiteral("1"));
    // the creation stamp as the client writes it
    EXPECT_EQ(f->qry_Liste->fieldByName(QStringLiteral("ERSTELLT_AM_VON")).asString(),
              TDMS_Vorgaenge::_Erstellt_Am_Von(f->qry_Liste->fieldByName(QStringLiteral("ERSTELLT_AM")).asDateTime(),
                                               f->qry_Liste->fieldByName(QStringLiteral("ERSTELLT_VON")).asString()));
    // A fixed stamp shows the format: two-digit year, two blanks around the time, and the user
    // name without its trailing blank.
    EXPECT_EQ(TDMS_Vorgaenge::_Erstellt_Am_Von(QDateTime(QDate(2026, 3, 9), QTime(14, 5)), QStringLiteral("SYSDBA ")),
              QStringLiteral("09.03.26  14:05  (SYSDBA)"));
    // With done cases shown, case 2 joins case 1.
    f->_Filter_Setzen(3, QStringLiteral("4711"), true);
    EXPECT_EQ(f->grd_Liste->Count(), 2);
    // a number list wins over the other filters and is written back normalised
    f->ed_VorgangNummern->setText(QStringLiteral("3; 4 ,x"));
    // The blanks, the semicolon and the non-numeric "x" are cleaned up into "3,4". Both cases are
    // listed although the filter for order 4711 is still set and neither belongs to it.
    f->Aktualisieren();
    EXPECT_EQ(f->ed_VorgangNummern->text(), QStringLiteral("3,4"));
    EXPECT_EQ(f->grd_Liste->Count(), 2);
    f->free();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(VorgangFenster, TheArchiveWindowsOpenTheOverviewForADocument)
{
    // as the order form's "Vorgang (n)" does: its cases, open ones only
    Formulare_Vorgaenge_Registrieren(Formularregister());
    // The done flag is not given here, and such a case counts as open.
    exec(QStringLiteral("insert into vorgang (nummer, vorgang_id, kurz_text, ziel_beleg_art, ziel_beleg_nr) values "
                        "(1, 1, 'a', 'Auftrag (Kunde)', '4711')"));
    exec(QStringLiteral("insert into vorgang (nummer, vorgang_id, kurz_text) values (2, 2, 'b')"));
    Archiv_Vorgaenge_Anzeigen(QStringLiteral("Auftrag (Kunde)"), QStringLiteral("4711"), false);
    // The call hands back no window, so the test asks the register for the latest instance of the
    // class.
    auto* f = qobject_cast<TFDMS_VorgangStamm*>(Formularregister().letzteInstanz(QStringLiteral("TFDMS_VorgangStamm")));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->grd_Liste->Count(), 1);
    EXPECT_EQ(f->Aktueller_Schluessel(), QStringLiteral("1"));
    f->free();
    for (const char* k : {"TFDMS_VorgangStamm", "TFDMS_Vorgang_Edit", "TFdms_Vorgang_Uebernahme"})
        Formularregister().entfernen(QLatin1String(k));
}

TEST_F(VorgangFenster, AnotherAreaOpensTheOverviewOfADocumentWithItsDoneCases)
{
    // as the order, purchase order and quotation forms' "Vorgang (n)" do,
    // through the document area's interface on the program's archive module
    Schnittstellen_Dokumente_Registrieren(Formularregister());
    Formulare_Vorgaenge_Registrieren(Formularregister());
    // The interface reaches the archive through this module name; the fixture's own module is put
    // there so that the window reads the test database.
    Formularregister().modulSetzen(QStringLiteral("TDM_DMS"), m_dms.get());
    exec(QStringLiteral("insert into vorgang (nummer, vorgang_id, kurz_text, ziel_beleg_art, ziel_beleg_nr, erledigt) "
                        "values (1, 1, 'a', 'Auftrag (Kunde)', '4711', 'N')"));
    exec(QStringLiteral("insert into vorgang (nummer, vorgang_id, kurz_text, ziel_beleg_art, ziel_beleg_nr, erledigt) "
                        "values (3, 3, 'c', 'Auftrag (Kunde)', '4711', 'J')"));
    // Same number but another kind of document: the case must stay out, which shows that kind and
    // number are compared together.
    exec(QStringLiteral("insert into vorgang (nummer, vorgang_id, kurz_text, ziel_beleg_art, ziel_beleg_nr, erledigt) "
                        "values (4, 4, 'd', 'Bestellung', '4711', 'N')"));
    Schnittstelle<IDokumentenarchiv>().Vorgaenge_Anzeigen(QStringLiteral("Auftrag (Kunde)"), QStringLiteral("4711"));
    auto* f = qobject_cast<TFDMS_VorgangStamm*>(Formularregister().letzteInstanz(QStringLiteral("TFDMS_VorgangStamm")));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    // Cases 1 and 3 are listed. Unlike the archive windows' call with false in the test before,
    // this way also shows the done case.
    EXPECT_EQ(f->grd_Liste->Count(), 2);
    f->free();
    // The module belongs to the fixture and goes with it, so the register must not keep pointing
    // to it.
    Formularregister().modulEntfernen(QStringLiteral("TDM_DMS"));
    for (const char* k : {"TFDMS_VorgangStamm", "TFDMS_Vorgang_Edit", "TFdms_Vorgang_Uebernahme"})
        Formularregister().entfernen(QLatin1String(k));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(VorgangFenster, TheOverviewsSideBarFollowsTheCurrentCase)
{
    // The archive group numbers differ from the case numbers, so a mix-up of the two would show in
    // the checks below.
    exec(QStringLiteral("insert into vorgang (nummer, vorgang_id, dms_gruppe_nr, kurz_text, erledigt, kundennr) values "
                        "(5, 5, 7005, 'Rückfrage Lieferung', 'N', '10001')"));
    exec(QStringLiteral("insert into vorgang (nummer, vorgang_id, dms_gruppe_nr, kurz_text, erledigt) values "
                        "(6, 6, 7006, 'Reklamation', 'N')"));
    auto* f = mv::vcl::createForm<TFDMS_VorgangStamm>(nullptr);
    ASSERT_TRUE(f->qvFormData_ESB);
    EXPECT_EQ(f->qvFormData_ESB->DMS_GruppenTyp, gt_Vorgang_Stamm);
    // Starting values that no case has, so the checks can pass only if _ESB_Werte really writes
    // its results.
    int gruppe = -1, vorgang = -1;
    QString text;
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Liste->Count(), 2);
    // the newest case first
    f->_ESB_Werte(gruppe, vorgang, text);
    EXPECT_EQ(gruppe, 7006);
    EXPECT_EQ(vorgang, 6);
    EXPECT_EQ(text, QStringLiteral("Vorgang: 6"));
    // Moves the list from case 6 to case 5. The side bar is then refreshed by hand, and its group,
    // case number and text must all come from the new row.
    f->qry_Liste->next();
    f->qvFormData_ESB->ESB_Aktualisieren(0);
    EXPECT_EQ(f->qvFormData_ESB->DMS_Gruppen_Nr(), 7005);
    EXPECT_EQ(f->qvFormData_ESB->DMS_Vorgang_Nr(), 5);
    EXPECT_EQ(f->qvFormData_ESB->DMS_Gruppen_Text, QStringLiteral("Vorgang: 5"));
    // filing from the side bar: the case's identifiers and values, each ended by ";"
    QString worte, bezeichner, namen;
    f->_DMS_Indexdaten(worte, bezeichner, namen);
    EXPECT_TRUE(worte.isEmpty());
    // Identifiers and values are parallel lists, so both must have the same number of entries. The
    // case number comes first and the short text fourth, at index 3.
    EXPECT_EQ(bezeichner.count(QLatin1Char(';')), 9);
    EXPECT_EQ(namen.count(QLatin1Char(';')), 9);
    EXPECT_TRUE(namen.startsWith(QStringLiteral("5;"))) << namen.toStdString();
    EXPECT_EQ(namen.split(QLatin1Char(';')).value(3), QStringLiteral("Rückfrage Lieferung"));
    // the partner filters offer their picks
    EXPECT_EQ(f->btn_KundeWaehlen->toolTip(), QStringLiteral("Kundenliste zur Auswahl öffnen"));
    EXPECT_EQ(f->btn_LieferantWaehlen->toolTip(), QStringLiteral("Lieferantenliste zur Auswahl öffnen"));
    // the scan hand-over of the current case with its one head row
    Formulare_Archivfenster_Registrieren(Formularregister());
    // The hand-over opens a window of the archive area, which is why that area's forms are
    // registered just before.
    ASSERT_TRUE(f->_Scan_Indexdaten());
    TFDokIndex_ScanSnap* scan = TFDokIndex_ScanSnap::Offen();
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->GruppenNr, 7005);
    EXPECT_EQ(scan->BelegNr, QStringLiteral("Vorgang_5"));
    EXPECT_EQ(scan->GruppenText, QStringLiteral("Vorgang Rückfrage Lieferung"));
    ASSERT_EQ(scan->Zeilen().size(), 1);
    EXPECT_EQ(scan->Zeilen()[0].NAME, QStringLiteral("Vorgang: Datum | ID | Info"));
    EXPECT_EQ(scan->Zeilen()[0].BEZEICHNER,
              (QStringList{QStringLiteral("VORGANG_DATUM"), QStringLiteral("VORGANG_ID"), QStringLiteral("VORGANG_INFO")}));
    // WORT runs parallel to BEZEICHNER: index 1 is VORGANG_ID there, so the value at index 1 is
    // the case number.
    EXPECT_EQ(scan->Zeilen()[0].WORT.value(1), QStringLiteral("5"));
    scan->free();
    for (const char* klasse : {"Tqv_ExtendedSideBar", "TFDMS_DokuArchiv", "TFDokIndex_ScanSnap"})
        Formularregister().entfernen(QLatin1String(klasse));
    Formularregister().modulEntfernen(QStringLiteral("TDM_ExtendedSideBar"));
    f->free();
    EXPECT_TRUE(berichte().isEmpty());
}

// the partner filters take the number of the picked customer or supplier; a
// cancelled supplier pick empties its filter
TEST_F(VorgangFenster, ThePartnerFiltersTakeThePickedNumbers)
{
    // One class plays both lists. Each factory gives its form the registered class name, so the
    // customer and the supplier list can still be told apart by name.
    for (const char* klasse : {"TFKundlist", "TFLiefLst"})
        Formularregister().registrieren(QLatin1String(klasse), [klasse](QWidget* o) -> mv::vcl::Form* {
            auto* f = mv::vcl::createForm<VorgangPartnerliste>(o);
            f->setClassName(QLatin1String(klasse));
            return f;
        });
    auto* f = mv::vcl::createForm<TFDMS_VorgangStamm>(nullptr);
    QVariantMap zeile;
    bool ok = true;
    // The driver acts in place of the user whenever a dialog is shown modally. It holds zeile and
    // ok by reference, so changing them between the clicks decides what the next dialog returns.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        qobject_cast<VorgangPartnerliste*>(&d)->zeile = zeile;
        d.setModalResult(ok ? mv::vcl::mrOk : mv::vcl::mrCancel);
    });
    // The number is a plain integer in the row and has to arrive as text in the filter.
    zeile = {{QStringLiteral("KUNDENNR"), 10001}, {QStringLiteral("SUCHNAME"), QStringLiteral("MUSTER")}};
    f->btn_KundeWaehlen->click();
    EXPECT_EQ(f->ed_KundenNr->text(), QStringLiteral("10001"));
    zeile = {{QStringLiteral("LIEFNR"), 70001}, {QStringLiteral("SUCHNAME"), QStringLiteral("STAHL")}};
    f->btn_LieferantWaehlen->click();
    EXPECT_EQ(f->ed_LieferNr->text(), QStringLiteral("70001"));
    ok = false;
    // The filter still holds 70001 from the pick before, so the empty field afterwards comes from
    // the cancelled dialog.
    f->btn_LieferantWaehlen->click();
    EXPECT_TRUE(f->ed_LieferNr->text().isEmpty());
    // The driver refers to local variables of this test and has to be taken out before they go.
    mv::vcl::Form::setModalDriver(nullptr);
    f->free();
    for (const char* klasse : {"TFKundlist", "TFLiefLst"})
        Formularregister().entfernen(QLatin1String(klasse));
}

TEST_F(VorgangFenster, TheEditorMakesACaseAndFilesItsFiles)
{
    // Two ways of entry, so that the button must find the right one: "E-Mail" has number 5, which
    // the combo box carries as its data.
    exec(QStringLiteral("insert into vorgang_typ_erfassung (nummer, typ_erfassung) values (4, 'Fax')"));
    exec(QStringLiteral("insert into vorgang_typ_erfassung (nummer, typ_erfassung) values (5, 'E-Mail')"));
    auto* e = mv::vcl::createForm<TFDMS_Vorgang_Edit>(nullptr);
    // Loading without a case number set makes a new case and stores it at once, which is why it
    // has a number and a placeholder text in the database below.
    e->_Vorgang_Laden();
    e->findChild<QPushButton*>(QStringLiteral("btn_EMail"))->click();
    EXPECT_EQ(e->cb_TypErfassung->currentData().toInt(), 5);
    // a partner's link is removed with its clear button
    e->ed_KundenNr->setText(QStringLiteral("10001"));
    e->ed_LieferNr->setText(QStringLiteral("70001"));
    for (const char* name : {"btn_KundeLeeren", "btn_LieferantLeeren"})
        e->findChild<QPushButton*>(QLatin1String(name))->click();
    EXPECT_TRUE(e->ed_KundenNr->text().isEmpty());
    EXPECT_TRUE(e->ed_LieferNr->text().isEmpty());
    EXPECT_TRUE(e->lbl_KundeSuchname->text().isEmpty());
    EXPECT_EQ(e->findChild<QPushButton*>(QStringLiteral("btn_KundeWaehlen"))->toolTip(),
              QStringLiteral("Kundenliste öffnen zur Auswahl des Kunden"));
    ASSERT_GT(e->VorgangId, 0);
    EXPECT_EQ(scalar(QStringLiteral("select kurz_text from vorgang where vorgang_id = %1").arg(e->VorgangId)).toString(),
              QStringLiteral("<Neuer Vorgang %1>").arg(e->VorgangId));
    const QString scan = m_dir.filePath(QStringLiteral("Scan 1.PDF"));
    const QString weg = m_dir.filePath(QStringLiteral("weg.pdf"));
    // Real files are needed, because saving copies them. Each is closed at the end of its pass,
    // when the QFile goes out of scope.
    for (const QString& p : {scan, weg}) {
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4");
    }
    e->_Datei_Aufnehmen(scan, false, QStringLiteral("COPY"));
    e->_Datei_Aufnehmen(weg, false, QStringLiteral("COPY"));
    // Adding the same path again has no effect, so the tree shows two entries after three calls.
    e->_Datei_Aufnehmen(scan, false, QStringLiteral("COPY"));
    ASSERT_EQ(e->tv_Dateien->topLevelItemCount(), 2);
    // The text in the tree becomes the name of the filed document, while the extension keeps the
    // spelling of the source: "Scan 1.PDF" is filed as "{MV_800}Rechnung.PDF".
    e->tv_Dateien->topLevelItem(0)->setText(0, QStringLiteral("Rechnung"));
    // The file disappears between adding and saving, so that archiving fails for one of the two.
    QFile::remove(weg);
    e->ed_KurzText->setText(QStringLiteral("Rückfrage Lieferung"));
    // False tells that a document could not be filed; the case itself is saved all the same, as
    // the short text read from the database at the end shows.
    EXPECT_FALSE(e->_Vorgang_Speichern());
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Folgende Dokumente wurden nicht archiviert:")));
    EXPECT_TRUE(m_boxen->last().text.contains(weg));
    // The filed document has left the list and one entry remains.
    EXPECT_EQ(e->Dateien().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(m_eingang + QStringLiteral("/{MV_800}Rechnung.PDF")));
    EXPECT_TRUE(QFileInfo::exists(scan));   // copied, not moved
    EXPECT_EQ(scalar(QStringLiteral("select kurz_text from vorgang where vorgang_id = %1").arg(e->VorgangId)).toString(),
              QStringLiteral("Rückfrage Lieferung"));
    e->free();
}

// The editor shows a case saved elsewhere while it holds no edits of its
// own; its own edits are kept, and closing drops them without asking.
TEST_F(VorgangFenster, TheEditorFollowsACaseSavedElsewhereUnlessItHoldsEdits)
{
    auto* e = mv::vcl::createForm<TFDMS_Vorgang_Edit>(nullptr);
    e->_Vorgang_Laden();
    ASSERT_GT(e->VorgangId, 0);
    EXPECT_EQ(e->Schluessel(), QString::number(e->VorgangId));
    TDMS_Vorgaenge dienst;
    // Saves the case through a separate service object, as another window would. It loads the
    // current state first, so only the short text changes.
    const auto anderswo = [&](const QString& text) {
        const TErgebnis<TVorgangDaten> r = dienst._Vorgang_Laden(e->VorgangId);
        ASSERT_TRUE(r);
        TVorgangDaten v = *r;
        v.Kurz_Text = text;
        ASSERT_TRUE(dienst._Vorgang_Speichern(v));
    };
    anderswo(QStringLiteral("Anruf Kunde"));
    EXPECT_EQ(e->ed_KurzText->text(), QStringLiteral("Anruf Kunde"));
    // Taking over the foreign change must not count as an edit, or the editor would stop following
    // further ones.
    EXPECT_FALSE(e->Geaendert());
    e->mem_Bemerkung->setPlainText(QStringLiteral("eigene Notiz"));
    EXPECT_TRUE(e->Geaendert());
    // Now the note is an edit of the editor's own, so the new text "Rückruf" reaches the database
    // but not the open fields.
    anderswo(QStringLiteral("Rückruf"));
    EXPECT_EQ(e->ed_KurzText->text(), QStringLiteral("Anruf Kunde"));
    EXPECT_EQ(e->mem_Bemerkung->toPlainText(), QStringLiteral("eigene Notiz"));
    // The count is taken before closing, so an added question box would be noticed.
    const qsizetype boxen = m_boxen->count();
    e->show();
    e->close();
    EXPECT_EQ(m_boxen->count(), boxen);
    EXPECT_FALSE(e->isVisible());
    // The note typed in the editor was never stored; coalesce turns a NULL in the database into an
    // empty text for the comparison.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(bemerkung, '') from vorgang where vorgang_id = %1").arg(e->VorgangId))
                  .toString(),
              QString());
    e->free();
}

// The overview's editor opened modally: "Speichern" stores the case and
// closes, "Schließen" drops the edits without a question.
TEST_F(VorgangFenster, TheModalEditorSavesAndClosesOrDropsItsEdits)
{
    Formulare_Vorgaenge_Registrieren(Formularregister());
    exec(QStringLiteral("insert into vorgang (nummer, vorgang_id, kurz_text) values (1, 1, 'Anfrage')"));
    // One pass opens the editor for case 1, checks the stored text, enters another and presses one
    // of the two buttons. The driver lives only inside this function, so each pass brings its own.
    const auto bearbeiten = [](const QString& text, bool speichern) {
        mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& dialog) {
            auto* e = qobject_cast<TFDMS_Vorgang_Edit*>(&dialog);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->ed_KurzText->text(), QStringLiteral("Anfrage"));
            e->ed_KurzText->setText(text);
            (speichern ? e->btn_Speichern : e->btn_Schliessen)->click();
            EXPECT_EQ(e->modalResult(), speichern ? mv::vcl::mrOk : mv::vcl::mrCancel);
        });
        // The function returns the case number 1 whether the edits were saved or dropped; the
        // difference shows in the modal result and in the database.
        EXPECT_EQ(_DMS_Vorgang_Bearbeiten(1), 1);
    };
    const auto gespeichert = [this] {
        return scalar(QStringLiteral("select kurz_text from vorgang where vorgang_id = 1")).toString();
    };
    // Dropping comes first: the second pass again expects "Anfrage" in the field and would fail if
    // the first had stored anything.
    bearbeiten(QStringLiteral("verworfen"), false);
    EXPECT_EQ(gespeichert(), QStringLiteral("Anfrage"));
    bearbeiten(QStringLiteral("Rückfrage"), true);
    EXPECT_EQ(gespeichert(), QStringLiteral("Rückfrage"));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VorgangFenster, TheTakeOverDialog)
{
    auto* u = mv::vcl::createForm<TFdms_Vorgang_Uebernahme>(nullptr);
    u->VorgangSatznummer = 12;
    // No option is chosen yet, so the check refuses and the dialog asks for a choice.
    EXPECT_FALSE(u->_Uebernehmen());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte wählen Sie zunächst aus, wie Sie den Vorgang übernehmen möchten."));
    // typing a number chooses the link
    u->ed_BelegNr->setText(QStringLiteral(" 4711 "));
    // setText doesn't emit textEdited, so the signal of a typing user is sent by hand.
    emit u->ed_BelegNr->textEdited(u->ed_BelegNr->text());
    EXPECT_TRUE(u->rb_Zuordnen->isChecked());
    u->cb_Belegart->setCurrentText(QStringLiteral("Auftrag (Kunde)"));
    ASSERT_TRUE(u->_Uebernehmen());
    // Linking to an existing document is the caller's work, and this flag tells it so. The number
    // arrives without its blanks, and the empty position field becomes 0.
    EXPECT_TRUE(u->JetztZuordnen);
    EXPECT_EQ(u->Daten.BelegNr, QStringLiteral("4711"));
    EXPECT_EQ(u->Daten.PosNr, 0);
    EXPECT_EQ(u->Daten.VorgangSatznummer, 12);
    u->free();
}

// A new document whose form the program does not register (a fault of its
// composition) names the missing window; nothing is started.
TEST_F(VorgangFenster, ANewDocumentWhoseFormIsNotRegisteredNamesIt)
{
    // Makes sure that no earlier registration of the order form is left, since the test depends on
    // its absence.
    Formularregister().entfernen(QStringLiteral("TFAuftrag"));
    exec(QStringLiteral("insert into vorgang (nummer, vorgang_id, kurz_text, kundennr, liefernr) values "
                        "(31, 31, 'Anfrage Winkel', '10001', 70001)"));
    auto* u = mv::vcl::createForm<TFdms_Vorgang_Uebernahme>(nullptr);
    u->VorgangSatznummer = 31;
    u->KundenNr = QStringLiteral("10001");
    u->LieferNr = 70001;
    u->findChild<QRadioButton*>(QStringLiteral("rb_Auftrag"))->setChecked(true);
    // Clears earlier messages, so the one found below must come from this take-over.
    m_boxen->clear();
    u->_Uebernehmen();
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TFAuftrag"))))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // No order window was made, as the dialog stops before it shows or starts anything.
    EXPECT_EQ(Formularregister().letzteInstanz(QStringLiteral("TFAuftrag")), nullptr);
    u->free();
}

TEST_F(VorgangFenster, EveryNewDocumentOptionStartsItsFormForThePartnerAndLinksTheCase)
{
    struct Fall {
        // The radio button's object name, then the expected form class, start call and handed-over
        // case. The last two are the link expected in the database as "kind|number" and the record
        // kind, empty where the form takes the case itself.
        const char* option;
        const char* klasse;
        const char* gestartet;
        const char* uebergeben;
        const char* ziel;
        const char* satzart;
    };
    // The numbers count reported heads, not rows: the inquiry gets 5001 and the two quotations
    // 5002 and 5003. Order and pre-calculation report none, so the purchase order in the last row
    // gets 5004.
    const Fall faelle[] = {
        {"rb_Anfrage", "TFKundenAnfrage", "_Anfrage_Neu 10001", "", "Anfrage (Kunde)|5001", "KUNDANFRAGEKOPF"},
        {"rb_Angebot", "TFAngebot", "_Angebot_Neu 10001", "", "Angebot (Kunde)|5002", "ANGEBOTSTAMM"},
        {"rb_Schnellangebot", "TFAngebot", "_Angebot_Neu 10001 schnell", "", "Schnellangebot (Kunde)|5003",
         "ANGEBOTSTAMM"},
        {"rb_Auftrag", "TFAuftrag", "_Auftrag_Neu 10001", "31 Auftrag (Kunde)", "", ""},
        {"rb_Vorkalkulation", "TFVkArtikel", "_VkArtikel_Neu 10001", "31 Vorkalkulation", "", ""},
        {"rb_Bestellung", "TFBestell", "_Beleg_Neu 70001", "", "Bestellung / Anfrage (Lieferant)|5004",
         "BESTKOPF"},
    };
    // Five classes serve the six options, because both kinds of quotation open the same form.
    for (const char* klasse : {"TFKundenAnfrage", "TFAngebot", "TFAuftrag", "TFVkArtikel", "TFBestell"})
        Formularregister().registrieren(QLatin1String(klasse), [klasse](QWidget* o) -> mv::vcl::Form* {
            auto* f = mv::vcl::createForm<VorgangZielformular>(o);
            f->setClassName(QLatin1String(klasse));
            return f;
        });
    static VorgangBelegstart start;
    Schnittstellen().setzen<IVerkaufsbelege>(start);
    Schnittstellen().setzen<IAuftragsanlage>(start);
    // The counter is static and keeps its value between tests; the expected numbers start from
    // here.
    VorgangZielformular::Nummer = 5000;
    // purchasing starts its new document in the form the take-over made
    TEinkaufsbelegeAttrappe einkauf;
    einkauf.Neu = [](mv::vcl::Form* f, int LiefNr) {
        auto* z = qobject_cast<VorgangZielformular*>(f);
        return z && z->_Beleg_Neu(LiefNr);
    };
    Schnittstellen().setzen<IEinkaufsbelege>(einkauf);
    // Takes the purchasing entry out even when a failed ASSERT leaves the test early. Declared
    // after einkauf, the guard runs before that object is destroyed.
    const auto ohneEinkauf = qScopeGuard([] { Schnittstellen().entfernen(QLatin1String(IEinkaufsbelege::Name)); });
    exec(QStringLiteral("insert into vorgang (nummer, vorgang_id, kurz_text, kundennr, liefernr) values "
                        "(31, 31, 'Anfrage Winkel', '10001', 70001)"));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.option);
        // Every option works on the same case 31, so the link of the option before must be removed
        // first.
        exec(QStringLiteral("update vorgang set ziel_beleg_art = null, ziel_beleg_nr = null where nummer = 31"));
        auto* u = mv::vcl::createForm<TFdms_Vorgang_Uebernahme>(nullptr);
        u->VorgangSatznummer = 31;
        u->KundenNr = QStringLiteral("10001");
        u->LieferNr = 70001;
        u->findChild<QRadioButton*>(QLatin1String(fall.option))->setChecked(true);
        ASSERT_TRUE(u->_Uebernehmen());
        // The caller has nothing to link for a new document, whichever option was chosen.
        EXPECT_FALSE(u->JetztZuordnen);
        VorgangZielformular* ziel = nullptr;
        // The dialog doesn't hand out the window it opened, so it is looked up among the open
        // forms by class name. Freeing it at the end of each pass keeps the quick quotation from
        // finding the form of the ordinary one.
        for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
            if (auto* z = qobject_cast<VorgangZielformular*>(f); z && z->className() == QLatin1String(fall.klasse))
                ziel = z;
        ASSERT_TRUE(ziel);
        EXPECT_EQ(ziel->Gestartet, QLatin1String(fall.gestartet));
        EXPECT_EQ(ziel->Uebergeben, QLatin1String(fall.uebergeben));
        const auto verknuepft = [this] {
            return scalar(QStringLiteral("select coalesce(ziel_beleg_art || '|' || ziel_beleg_nr, '') from vorgang "
                                         "where nummer = 31"))
                .toString();
        };
        // The link is already there, since the test form reports its head during the start. For
        // order and pre-calculation it stays empty, as the form here only records the case it was
        // given.
        EXPECT_EQ(verknuepft(), QLatin1String(fall.ziel));
        // a second document of the kind is no longer linked
        if (*fall.satzart) {
            // A further head of the same kind is reported while the form is still open; the link
            // must keep the first number, for example 5001 and not 9999.
            TAenderungsdienst::Instanz().Melden(QLatin1String(fall.satzart), QStringLiteral("9999"), TAenderung::Neu);
            EXPECT_EQ(verknuepft(), QLatin1String(fall.ziel));
        }
        ziel->free();
        u->free();
    }
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    for (const char* klasse : {"TFKundenAnfrage", "TFAngebot", "TFAuftrag", "TFVkArtikel", "TFBestell"})
        Formularregister().entfernen(QLatin1String(klasse));
    Schnittstellen().entfernen(QLatin1String(IVerkaufsbelege::Name));
    Schnittstellen().entfernen(QLatin1String(IAuftragsanlage::Name));
}

TEST_F(VorgangFenster, TheIndexingDialogWritesTheRowsBack)
{
    TDMSIndexDaten x;
    x.Dokument_Nr = 7;
    x.Erstellt_Von_Name = QStringLiteral("DEMO");
    x.Gruppe_Nr = 4711;
    x.Zeitwert = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    x._IndexGruppe_Hinzufuegen(QStringLiteral("artikel"), QStringLiteral("winkel-40"));
    x._KeyWord_Hinzufuegen(QStringLiteral("eilt"));
    auto* d = mv::vcl::createForm<TFDMS_DokIndexierung>(nullptr);
    // The dialog gets a pointer to the index data and writes into that object on saving, so x has
    // to live as long as the dialog uses it.
    d->_Indexdaten_Setzen(&x);
    // One row is the identifier with its value, the other the keyword.
    ASSERT_EQ(d->grd_Index->rowCount(), 2);
    EXPECT_EQ(d->ed_Gruppe->text(), QStringLiteral("4711"));
    // The row count before the click is the index of the row that the click appends.
    const auto zeile = [d](const QString& b, const QString& w) {
        const int r = d->grd_Index->rowCount();
        d->btn_Hinzufuegen->click();
        d->grd_Index->setItem(r, 0, new QTableWidgetItem(b));
        d->grd_Index->setItem(r, 1, new QTableWidgetItem(w));
    };
    // The three rows cover a pair with stray blanks, a value without an identifier, which becomes
    // a keyword, and an identifier without a value, which is dropped on saving.
    zeile(QStringLiteral(" kunde "), QStringLiteral("mueller"));
    zeile(QString(), QStringLiteral("rechnung"));
    zeile(QStringLiteral("nur"), QString());
    // the first missing field is told, nothing is written back
    d->ed_ErstelltVon->clear();
    d->ed_Gruppe->clear();
    // Both the name and the group are empty, yet only the message for the name appears: checking
    // stops at the first missing field.
    EXPECT_FALSE(d->_Index_Speichern());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Geben Sie den Namen des Mitarbeiters an."));
    EXPECT_EQ(m_boxen->count(), 1);
    d->ed_ErstelltVon->setText(QStringLiteral("TESTER"));
    d->ed_Gruppe->setText(QStringLiteral("4712"));
    // A case number that isn't a number refuses the whole save, so the group in x is still 4711
    // although 4712 has been entered.
    d->ed_Vorgang->setText(QStringLiteral("x"));
    EXPECT_FALSE(d->_Index_Speichern());
    EXPECT_EQ(x.Gruppe_Nr, 4711);
    d->ed_Vorgang->clear();
    // An empty case field is allowed and stored as 0.
    ASSERT_TRUE(d->_Index_Speichern());
    EXPECT_EQ(x.Erstellt_Von_Name, QStringLiteral("TESTER"));
    EXPECT_EQ(x.Gruppe_Nr, 4712);
    EXPECT_EQ(x.Vorgang_ID, 0);
    // Identifiers, values and keywords come back trimmed and in capitals, the existing ones before
    // the added ones. The two lists stay parallel, so KUNDE at index 1 belongs to MUELLER.
    EXPECT_EQ(x.IndexGruppe_Bezeichner, (QStringList{QStringLiteral("ARTIKEL"), QStringLiteral("KUNDE")}));
    EXPECT_EQ(x.IndexGruppe_Name, (QStringList{QStringLiteral("WINKEL-40"), QStringLiteral("MUELLER")}));
    EXPECT_EQ(x.IndexKeyWords, (QStringList{QStringLiteral("EILT"), QStringLiteral("RECHNUNG")}));
    d->free();
}

} // namespace

#include "fenster_test.moc"
