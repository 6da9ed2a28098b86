// The archive module on real databases: connection, classes, groups,
// documents, registers, filing and the print dialog's archive channel.
#include <gtest/gtest.h>

#include <QFile>
#include <utility>

#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/tests/archivtest.h"
#include "output/print/druckkanaele.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

using Archiv = archivtest::ArchivFixture;

// The refusal's whole text, compared for equality below, so a change of wording in the module has
// to be made here too.
const QString Wartung = QStringLiteral("Zur Zeit stehen Wartungsarbeiten am Dokumentenmanagementsystem an. Bitte "
                                       "versuchen Sie es zu einem späteren Zeitpunkt noch einmal.");

// The rules of a normalised extension list: semicolon and comma both separate, blanks around an
// entry go, each entry is in upper case with a leading dot, and CR LF stands between entries but
// not after the last.
TEST(ArchivRegeln, NormalisingExtensionLists)
{
    // Four pieces come out of the split: pdf, an empty one, TIF and a blank one. The two without
    // text are dropped, so two lines remain.
    EXPECT_EQ(TDM_DMS::_Extension_Liste_Normieren(QStringLiteral("pdf;;TIF, ")), QStringLiteral(".PDF\r\n.TIF"));
    EXPECT_EQ(TDM_DMS::_Extension_Liste_Normieren(QStringLiteral("pdf;.Tif,dwg")),
              QStringLiteral(".PDF\r\n.TIF\r\n.DWG"));
    // Blanks alone give an empty list, not a single dot.
    EXPECT_EQ(TDM_DMS::_Extension_Liste_Normieren(QStringLiteral("  ")), QString());
}

// The switch is looked up at each connect, since the ini file is rewritten between the rounds. A
// missing section counts as maintenance, just like J, and the value is compared without its blanks
// and in any case, so the archive opens for N alone among these four.
TEST_F(Archiv, TheMaintenanceSwitch)
{
    const struct {
        QString status;   // null: no section
        bool verbunden;
    } faelle[] = {{QString(), false}, {QStringLiteral(" j "), false}, {QStringLiteral("n"), true},
                  {QStringLiteral(" N "), true}};
    // the connection answers the refusal and tells nobody
    for (const auto& f : faelle) {
        iniSchreiben(f.status);
        m_meldungen.clear();
        // The same call is checked for both outcomes: a refusal has to be of the kind Abgelehnt,
        // not Fehler, so that a caller can tell planned maintenance from a database that failed.
        const TErgebnis<> r = m_dms->_Verbinden(true);
        EXPECT_EQ(r.ok(), f.verbunden) << f.status.toStdString();
        if (!f.verbunden) {
            EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
            EXPECT_EQ(r.Meldung(), Wartung);
        }
        // The release is called after a refused connect as well and still has to report success. A
        // caller can therefore pair the two calls without first looking at how the connect ended.
        EXPECT_TRUE(mv::testing::erledigt(m_dms->_Verbinden(false)));
        EXPECT_TRUE(meldungen().isEmpty());
        EXPECT_FALSE(m_dms->IB_DMS_DB()->connected());
    }
    EXPECT_EQ(m_boxen->count(), 0);
    // under maintenance the routines with an answer pass the refusal up
    iniSchreiben(QStringLiteral("J"));
    m_meldungen.clear();
    // Each of the routines from here on connects by itself, so the refusal has to travel through
    // its own return value. The numbers and texts passed in don't matter, as the refusal comes
    // before they are looked up.
    const TErgebnis<QString> name = m_dms->_Get_Dok_Klasse_Name(1);
    EXPECT_EQ(name.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(name.Meldung(), Wartung);
    TDMSZeilen treffer;
    EXPECT_EQ(m_dms->_Dokumente_Suchen(QStringLiteral("x"), 0, treffer).Meldung(), Wartung);
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(m_dms->_Get_MapList_DokKlasse_Nummer().Meldung(), Wartung);
    EXPECT_EQ(m_dms->_Get_DMS_Dokument_Pfad(1).Meldung(), Wartung);
    EXPECT_EQ(m_dms->_Liste_Versionen_Lesen(1, treffer).Meldung(), Wartung);
    EXPECT_EQ(m_dms->_Set_CheckOut_Lokal_Dir(1, QString()).Meldung(), Wartung);
    EXPECT_EQ(m_dms->_Get_Version_Info(1).Meldung(), Wartung);
    EXPECT_EQ(m_dms->_Set_Version_Info(1, QStringLiteral("x")).Meldung(), Wartung);
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(m_dms->_CheckOut_Liste_Lesen().Meldung(), Wartung);
    EXPECT_TRUE(meldungen().isEmpty());
    // the print dialog's before-archive values answer the refusal too
    TDruckArchivAuftrag auftrag;
    // The values go straight into the fields of the print order, as the print dialog would have
    // them. The refusal must come before a ticket is made, which is why the ticket is checked to
    // be still empty.
    const TErgebnis<bool> vorher = m_dms->_RPD_BeforeDokToDMS(QStringLiteral("RECHNUNG"), QStringLiteral("1"),
                                                              auftrag.Verzeichnis, auftrag.Ticket, auftrag.Dateiname,
                                                              auftrag.DokKlasseNr);
    EXPECT_EQ(vorher.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(vorher.Meldung(), Wartung);
    EXPECT_TRUE(auftrag.Ticket.isEmpty());
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Archiv, NestedRoutinesShareTheConnectionAndTheOuterTransaction)
{
    // The outer connect makes the count of users 1. The routine called in between connects and
    // releases on its own, and that inner pair must bring the count back to 1 without closing the
    // database; the outer release then takes it to 0 and closes.
    ASSERT_TRUE(m_dms->_Verbinden(true));
    // The transaction is started before the nested routine runs. If that routine ended the
    // transaction it found open, the caller's unfinished work would be committed or lost halfway,
    // and the check for an active transaction below would fail.
    m_dms->IBTrans_Temp()->ensureActive();
    EXPECT_TRUE(m_dms->_Lese_Dokumentenklassen());
    EXPECT_TRUE(m_dms->IB_DMS_DB()->connected());
    EXPECT_TRUE(m_dms->IBTrans_Temp()->active());
    EXPECT_EQ(m_dms->Verbindungsnutzer(), 1);
    EXPECT_TRUE(mv::testing::erledigt(m_dms->_Verbinden(false)));
    EXPECT_FALSE(m_dms->IB_DMS_DB()->connected());
    EXPECT_EQ(m_dms->Verbindungsnutzer(), 0);
}

TEST_F(Archiv, AWrongPasswordFileIsNotRead)
{
    // a password file others may read is not used: the server refuses (embedded: no password, still allowed)
    QFile::setPermissions(m_dir.filePath(QStringLiteral("dms.passwort")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // The user and the path of the password file come out of the settings whatever the file's
    // rights are. What becomes of the password itself is checked in the next test, through the
    // connection's parameter.
    m_dms->_DMS_Einstellungen_Lesen();
    EXPECT_EQ(m_dms->DatabaseUser, QStringLiteral("SYSDBA"));
    EXPECT_TRUE(m_dms->PasswordFile.endsWith(QStringLiteral("dms.passwort")));
}

// The archive's password as its file holds it, for the user of the
// workstation: a file the program's users may read (0640) is taken, one
// others may read or the group may change is not, and blanks at the end
// belong to the password.
TEST_F(Archiv, ThePasswordFileIsReadAsWrittenWhenOnlyItsGroupMayReadIt)
{
    const QString pw = m_dir.filePath(QStringLiteral("dms.passwort"));
    using P = QFileDevice::Permission;
    // The owner's rights are part of every case, so the rows differ just in the content and in
    // what group and others may do.
    const QFileDevice::Permissions eigner = P::ReadOwner | P::WriteOwner;
    // The password is the first line, read as UTF-8, without its line end, be it LF or CR LF.
    // Nothing else is trimmed: "Kenn wort  " keeps its two blanks at the end, and
    // "geheim\r\nzweite\n" gives "geheim" without the CR and without the second line.
    const struct {
        const char* name;
        QByteArray inhalt;
        QFileDevice::Permissions rechte;
        const char* erwartet; // nullptr: not taken
    } faelle[] = {
        {"owner only", "geheim\n", eigner, "geheim"},
        {"blanks at the end", "Kenn wort  \n", eigner, "Kenn wort  "},
        {"windows line end", "geheim\r\nzweite\n", eigner, "geheim"},
        {"no line end", "Größe ", eigner, "Größe "},
        {"the group may read", "geheim\n", eigner | P::ReadGroup, "geheim"},
        {"the group may write", "geheim\n", eigner | P::ReadGroup | P::WriteGroup, nullptr},
        {"others may read", "geheim\n", eigner | P::ReadOther, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The file of the round before is removed, so each round starts with a new one. Its rights
        // are set after closing, because a newly created file gets its rights from the process's
        // umask.
        QFile::remove(pw);
        QFile d(pw);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(f.inhalt);
        d.close();
        ASSERT_TRUE(QFile::setPermissions(pw, f.rechte));
        // The connect succeeds in the refused cases too, since the embedded database asks for no
        // password. The outcome is therefore read from the connection's password parameter, which
        // stays empty when the file was not taken.
        ASSERT_TRUE(m_dms->_Verbinden(true));
        EXPECT_EQ(m_dms->IB_DMS_DB()->param(QStringLiteral("password")),
                  f.erwartet ? QString::fromUtf8(f.erwartet) : QString());
        // Released in each round, so that the next connect opens the database anew and reads the
        // file just written.
        EXPECT_TRUE(mv::testing::erledigt(m_dms->_Verbinden(false)));
    }
    // a link to such a file is not followed
    const QString echt = m_dir.filePath(QStringLiteral("echt.passwort"));
    // The last round left the file readable by others, which alone would get it refused. After the
    // move it is given the owner's rights again, so the link is the one remaining reason for an
    // empty password.
    QFile::rename(pw, echt);
    ASSERT_TRUE(QFile::setPermissions(echt, eigner));
    ASSERT_TRUE(QFile::link(echt, pw));
    ASSERT_TRUE(m_dms->_Verbinden(true));
    EXPECT_EQ(m_dms->IB_DMS_DB()->param(QStringLiteral("password")), QString());
    EXPECT_TRUE(mv::testing::erledigt(m_dms->_Verbinden(false)));
}

TEST_F(Archiv, ClassesByNameNumberAndExtension)
{
    // Class 1, ALLGEMEIN, is already in the archive. The three added here differ on purpose: class
    // 2 has an abbreviation and a file-name default, class 3 has neither, and class 4 has an
    // abbreviation but no default.
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, kuerzel, datei_name_vorgabe, extension_list) "
                              "values (2, 'Rechnung', 'RECHNUNG', 'Rechnung', 'pdf')"));
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, extension_list) values (3, 'Angebot', '.pdf')"));
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, kuerzel, extension_list) "
                              "values (4, 'Zeichnung', 'ZEICHNUNG', 'dxf;tif')"));
    // One line per class, name and number parted by a tab, in the order of the names and not of
    // the numbers: 1, 3, 2, 4.
    EXPECT_EQ(m_dms->_Get_MapList_DokKlasse_Nummer().wertOder({}),
              (QStringList{QStringLiteral("ALLGEMEIN\t1"), QStringLiteral("Angebot\t3"), QStringLiteral("Rechnung\t2"),
                           QStringLiteral("Zeichnung\t4")}));
    // The second form puts an empty line first when asked to, hence the CR LF at the start of the
    // text, and sets the caller's index from -1 to 0, which is that empty line.
    int index = -1;
    EXPECT_TRUE(m_dms->_Get_MapList_DokKlasse_Nummer(index, true).wertOder(QString()).startsWith(QStringLiteral("\r\nALLGEMEIN\t1")));
    EXPECT_EQ(index, 0);
    // Classes 2 and 3 both list this extension, one as "pdf" and one as ".pdf"; the answer has to
    // be 3. An extension that no class lists falls back to class 1.
    EXPECT_EQ(m_dms->_Get_DokKlasseNr_ByExtension(QStringLiteral("pdf")), 3);
    EXPECT_EQ(m_dms->_Get_DokKlasseNr_ByExtension(QStringLiteral(".xyz")), 1);
    // The default -2 stands for a failed read and differs from -1, the proper answer for a name no
    // class has. The same trick is used below with "?", which tells a failure from an empty name.
    EXPECT_EQ(m_dms->_Get_DokKlasseNr_ByName(QStringLiteral("zeichnung")).wertOder(-2), 4);
    EXPECT_EQ(m_dms->_Get_DokKlasseNr_ByName(QStringLiteral("fehlt")).wertOder(-2), -1);
    EXPECT_EQ(m_dms->_Get_DokKlasseName_ByNummer(2).wertOder(QString()), QStringLiteral("Rechnung"));
    EXPECT_EQ(m_dms->_Get_DokKlasseName_ByNummer(99).wertOder(QStringLiteral("?")), QString());
    const TErgebnis<QString> klassenName = m_dms->_Get_Dok_Klasse_Name(4);
    ASSERT_TRUE(klassenName);
    EXPECT_EQ(*klassenName, QStringLiteral("Zeichnung"));
    int nr = 0;
    QString vorgabe;
    // The search is by abbreviation, not by name, with blanks cut and case ignored. Number and
    // default come back through the references, and the answer itself says whether a usable class
    // was found.
    EXPECT_TRUE(m_dms->_Get_Dok_Klasse_Nr_DateiNameVorgabe(QStringLiteral(" rechnung "), nr, vorgabe).wertOder(false));
    EXPECT_EQ(nr, 2);
    EXPECT_EQ(vorgabe, QStringLiteral("Rechnung"));
    // a class without file-name default is refused
    for (const char* kuerzel : {"ZEICHNUNG", "GIBTSNICHT"}) {
        // Two different reasons lead to the same answer: the first class exists but has no
        // default, the second doesn't exist. Both are a successful call with the value false, so
        // the result has to be looked at twice, first ok() and then the value.
        const TErgebnis<bool> r = m_dms->_Get_Dok_Klasse_Nr_DateiNameVorgabe(QLatin1String(kuerzel), nr, vorgabe);
        ASSERT_TRUE(r.ok()) << kuerzel;
        EXPECT_FALSE(*r) << kuerzel;
    }
}

TEST_F(Archiv, DocumentsOfGroupsTheirIndexAndFiles)
{
    // Of the four documents, 11 and 12 are current and not deleted, 13 is an old version and 14 is
    // deleted. Number 12 also points to class 99, which doesn't exist, and has no sub directory
    // and no creator, so it covers the missing links.
    archivExec(QStringLiteral("insert into user_name (nummer, name) values (1, 'DEMO')"));
    archivExec(QStringLiteral("insert into dokumente (nummer, nummer_dok_typ, dok_gruppe_nummer, dok_name, dok_sub_dir, "
                              "erstellt_von_user_nummer, version_aktuell, geloescht, dok_create_time) values "
                              "(11, 1, 7, 'a.pdf', 'Allgemein', 1, 'J', 'N', '2025-01-01 10:00')"));
    archivExec(QStringLiteral("insert into dokumente (nummer, nummer_dok_typ, dok_gruppe_nummer, dok_name, "
                              "version_aktuell, geloescht, dok_create_time) values "
                              "(12, 99, 8, 'b.pdf', 'J', 'N', '2025-01-02 10:00')"));
    archivExec(QStringLiteral("insert into dokumente (nummer, dok_gruppe_nummer, dok_name, version_aktuell, geloescht) "
                              "values (13, 7, 'alt.pdf', 'N', 'N')"));
    archivExec(QStringLiteral("insert into dokumente (nummer, dok_gruppe_nummer, dok_name, version_aktuell, geloescht) "
                              "values (14, 7, 'weg.pdf', 'J', 'J')"));
    // Two kinds of index rows: one with a name for its value and one with an empty name, which
    // makes it a plain keyword. They are read back separately further down.
    archivExec(QStringLiteral("insert into dokumente_index (nummer_dokumente, bezeichner, wort) values "
                              "(11, 'RECHNUNG_NUMMER', '4711')"));
    archivExec(QStringLiteral("insert into dokumente_index (nummer_dokumente, bezeichner, wort) values (11, '', 'EILT')"));

    TDMSZeilen zeilen;
    QString nummern, namen;
    // Several groups come in as one text with commas. Old and deleted documents are left out, and
    // 12 stands before 11. The two class texts run in parallel, so a class without a name still
    // takes up a line, otherwise the names would slip against the numbers.
    ASSERT_TRUE(m_dms->_Get_Dokumente_From_DMS_Gruppe(QStringLiteral("7, 8"), zeilen, nummern, namen, false));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].value(QStringLiteral("NUMMER")).toInt(), 12);
    EXPECT_EQ(zeilen[1].value(QStringLiteral("ERSTELLT_NAME")).toString(), QStringLiteral("DEMO"));
    // a document whose class is missing: number 0, empty name
    EXPECT_EQ(nummern, QStringLiteral("0\r\n1"));
    EXPECT_EQ(namen, QStringLiteral("\r\nALLGEMEIN"));
    // With true as the last argument group 7 gives two rows, whereas with false document 11 is the
    // one row from this group. Still, the group's three documents don't all appear.
    ASSERT_TRUE(m_dms->_Get_Dokumente_From_DMS_Gruppe(QStringLiteral("7"), zeilen, nummern, namen, true));
    EXPECT_EQ(zeilen.size(), 2);
    // An empty selection is a success with no rows. The rows of the call before must be gone,
    // because the same variable is used again.
    ASSERT_TRUE(m_dms->_Get_Dokumente_From_DMS_Gruppe(QStringLiteral(" "), zeilen, nummern, namen, false));
    EXPECT_TRUE(zeilen.isEmpty());
    // text that is no group number never reaches the statement
    ASSERT_TRUE(m_dms->_Get_Dokumente_From_DMS_Gruppe(QStringLiteral("7) or (1=1"), zeilen, nummern, namen, false));
    EXPECT_TRUE(zeilen.isEmpty());

    TDMSIndexDaten* x = nullptr;
    // The answer true means that the document was found and x points to its data. Rows with a name
    // land in the index groups, the one with an empty name among the keywords.
    ASSERT_TRUE(m_dms->_Lese_DokumentenIndexierung(11, x).wertOder(false));
    EXPECT_EQ(x->Gruppe_Nr, 7);
    EXPECT_EQ(x->Erstellt_Von_Name, QStringLiteral("DEMO"));
    EXPECT_EQ(x->IndexGruppe_Bezeichner, QStringList{QStringLiteral("RECHNUNG_NUMMER")});
    EXPECT_EQ(x->IndexKeyWords, QStringList{QStringLiteral("EILT")});
    EXPECT_TRUE(x->AutoArchivierung);
    // An unknown number is not an error: the call succeeds and its value is false. A caller has to
    // check that value before using x.
    const TErgebnis<bool> fehlt = m_dms->_Lese_DokumentenIndexierung(999, x);
    ASSERT_TRUE(fehlt.ok());
    EXPECT_FALSE(*fehlt);

    // The path is the archive's root, the sub directory, then number, two underscores and file
    // name. Document 12 has no sub directory, and no doubled slash may come of that. An unknown
    // number gives an empty path, not an error.
    EXPECT_EQ(m_dms->_Get_DMS_Dokument_Pfad(11).wertOder(QString()), m_archiv + QStringLiteral("/Allgemein/11__a.pdf"));
    EXPECT_EQ(m_dms->_Get_DMS_Dokument_Pfad(12).wertOder(QString()), m_archiv + QStringLiteral("/12__b.pdf"));
    EXPECT_EQ(m_dms->_Get_DMS_Dokument_Pfad(999).wertOder(QStringLiteral("?")), QString());

    // the search over the whole archive: current, valid documents whose name
    // or index values hold every word (any case), of the class when given
    const struct {
        const char* text;
        int klasse;
        QList<int> treffer;
    } suchen[] = {
        {"4711", 0, {11}}, {"eilt a.pdf", 0, {11}}, {".PDF", 0, {12, 11}}, {".pdf", 1, {11}},
        {"eilt b.pdf", 0, {}}, {"alt.pdf", 0, {}}, {"weg", 0, {}}, {"x' or '1'='1", 0, {}},
    };
    for (const auto& f : suchen) {
        TDMSZeilen treffer;
        ASSERT_TRUE(m_dms->_Dokumente_Suchen(QLatin1String(f.text), f.klasse, treffer)) << f.text;
        // Compared as a list, so the order of the hits counts as well: ".PDF" has to give 12
        // before 11.
        QList<int> nummern;
        for (const TDMSZeile& z : treffer)
            nummern << z.value(QStringLiteral("NUMMER")).toInt();
        EXPECT_EQ(nummern, f.treffer) << f.text << " / " << f.klasse;
    }
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Archiv, GroupsRegistersAndDocumentsAtAnArticle)
{
    // These tables are in the program's own database, filled with exec, while classes and
    // documents of the archive are filled with archivExec. Group 100 is the master group and 101
    // is attached to it at position 3.
    exec(QStringLiteral("insert into dms_stamm_gruppen (nummer, dms_gruppe_nr, dms_gruppen_kz, bezeichnung) values "
                        "(1, 100, 'ARTIKEL_STAMM', 'Artikel')"));
    exec(QStringLiteral("insert into dms_stamm_gruppen (nummer, dms_gruppe_nr, dms_gruppen_kz, bezeichnung) values "
                        "(2, 101, 'ZEICHNUNGEN', 'Zeichnungen')"));
    exec(QStringLiteral("insert into dms_elemente_gruppen (nummer, stamm_gruppen_nr, element_gruppen_nr, reihenfolge) "
                        "values (1, 100, 101, 3)"));
    TDMSZeilen gruppen;
    // The group's key is found in spite of blanks and lower case. The master group itself is the
    // first row, and its attached groups follow with the position they have under it.
    ASSERT_TRUE(m_dms->_Get_Stamm_GruppenListe(QStringLiteral(" artikel_stamm "), gruppen));
    ASSERT_EQ(gruppen.size(), 2);
    EXPECT_EQ(gruppen[0].value(QStringLiteral("DMS_GRUPPE_NR")).toInt(), 100);
    EXPECT_EQ(gruppen[1].value(QStringLiteral("REIHENFOLGE")).toInt(), 3);
    EXPECT_EQ(gruppen[1].value(QStringLiteral("BEZEICHNUNG")).toString(), QStringLiteral("Zeichnungen"));
    // The attached group 101 counts as global as well as 100, as both have a row in
    // dms_stamm_gruppen. Number 5 has none.
    for (const auto& [gruppe, global] : {std::pair{100, true}, std::pair{101, true}, std::pair{5, false}}) {
        const TErgebnis<bool> r = m_dms->_Ist_GruppenNummer_Global(gruppe);
        ASSERT_TRUE(r) << gruppe;
        EXPECT_EQ(*r, global) << gruppe;
    }

    // Type -1 makes a register appear for other types too. Asking for type 16 thus gives registers
    // 1 and 2, with 2 in front because its position is lower. Register 3 belongs to type 1 and
    // stays out, although its position 0 is the lowest of the three.
    exec(QStringLiteral("insert into dms_conf_gt_register (nummer, reihenfolge, dms_gruppen_typ_nr, register_bez) "
                        "values (1, 2, -1, 'Alle')"));
    exec(QStringLiteral("insert into dms_conf_gt_register (nummer, reihenfolge, dms_gruppen_typ_nr, register_bez) "
                        "values (2, 1, 16, 'Rechnungen')"));
    exec(QStringLiteral("insert into dms_conf_gt_register (nummer, reihenfolge, dms_gruppen_typ_nr, register_bez) "
                        "values (3, 0, 1, 'Artikel')"));
    TDMSZeilen register_;
    ASSERT_TRUE(m_dms->_Get_Register_Liste(16, register_));
    ASSERT_EQ(register_.size(), 2);
    EXPECT_EQ(register_[0].value(QStringLiteral("REGISTER_BEZ")).toString(), QStringLiteral("Rechnungen"));
    ASSERT_TRUE(m_dms->_Register_Loeschen(2));
    ASSERT_TRUE(m_dms->_Get_Register_Liste(16, register_));
    EXPECT_EQ(register_.size(), 1);
    // a deletion the database refuses: the error with the database's text,
    // nothing shown by the module, the register kept
    exec(QStringLiteral("create exception E_REGISTER_TEST 'Register gesperrt'"));
    // Deleting a register marks its row in SY_GELOESCHT and doesn't remove it, so a trigger before
    // update is what it takes to make the database refuse. The trigger is created after the
    // successful deletion above, which it would have blocked.
    exec(QStringLiteral("create trigger DMS_REGISTER_TEST for dms_conf_gt_register before update as begin exception "
                        "E_REGISTER_TEST; end"));
    // The pattern of the module's errors: Detail() holds the module's own sentence, Meldung() the
    // same sentence, a line break and the database's text. The tests below check both parts for
    // the other routines.
    const TErgebnis<> abgelehnt = m_dms->_Register_Loeschen(3);
    ASSERT_EQ(abgelehnt.art(), TErgebnisBasis::Fehler);
    const QString text = QStringLiteral("Das Register mit der Satznummer \"3\"  konnte nicht gelöscht werden:");
    EXPECT_TRUE(abgelehnt.Meldung().startsWith(text + QStringLiteral("\r\n"))) << abgelehnt.Meldung().toStdString();
    EXPECT_TRUE(abgelehnt.Meldung().contains(QStringLiteral("Register gesperrt"))) << abgelehnt.Meldung().toStdString();
    EXPECT_EQ(abgelehnt.Detail(), text);
    // The mark may be null on a row that was never deleted, so null is read as N.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(sy_geloescht, 'N') from dms_conf_gt_register where nummer = 3"))
                  .toString(),
              QStringLiteral("N"));

    // the second line is -1, the third no number: the first and the fourth are registered
    EXPECT_TRUE(m_dms->_DMS_Dokumente_IU(QStringLiteral("501\r\n-1\r\nx\r\n504"),
                                         QStringLiteral("a.dxf\r\nb.dxf\r\nc.dxf\r\nd.dxf"), QStringLiteral("Artikel"),
                                         QStringLiteral("WINKEL-40")));
    // Numbers and file names are matched by line, and a skipped line has to be skipped in both
    // lists: 504 gets d.dxf and not b.dxf. The condition above 500 keeps other documents of the
    // article out, and the inner order makes the joined text predictable.
    EXPECT_EQ(scalar(QStringLiteral("select list(DMS_DOKUMENT_NR || ':' || DATEINAME, ' ') from (select * from "
                                    "DOKUMENTE where SATZID = 'WINKEL-40' and DMS_DOKUMENT_NR > 500 order by "
                                    "DMS_DOKUMENT_NR)"))
                  .toString(),
              QStringLiteral("501:a.dxf 504:d.dxf"));
    EXPECT_TRUE(berichte().isEmpty());
}

// A registration of archived documents the database refuses (a record key
// longer than the filing takes) and a read of the export classes it cannot
// do: the error with the database's text, nothing shown by the module.
TEST_F(Archiv, AFailedRegistrationOrReadOfTheExportClassesIsTheError)
{
    // The mark for export is what brings a class into this list. Its extension comes back in the
    // normalised form, here in upper case. This first read also proves that the later failure is
    // due to the change of the table.
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, extension_list, export_zeichnung) values "
                              "(3, 'Zeichnung', '.dxf', 'J')"));
    const TErgebnis<QString> gelesen = m_dms->_Lese_Extension_List_Export();
    ASSERT_TRUE(gelesen.ok()) << gelesen.Meldung().toStdString();
    EXPECT_EQ(*gelesen, QStringLiteral(".DXF"));

    // The key has 41 characters. The other arguments are valid, so the refusal can come from
    // nothing but its length.
    const TErgebnis<> registriert = m_dms->_DMS_Dokumente_IU(QStringLiteral("601"), QStringLiteral("e.dxf"),
                                                             QStringLiteral("Artikel"), QString(41, QLatin1Char('W')));
    const QString nichtRegistriert =
        QStringLiteral("Das Registrieren von DMS-Dokumente im Artikelstamm führte zu einem Fehler:");
    ASSERT_EQ(registriert.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(registriert.Meldung().startsWith(nichtRegistriert + QStringLiteral("\r\n")))
        << registriert.Meldung().toStdString();
    EXPECT_EQ(registriert.Detail(), nichtRegistriert);
    // Nothing of the refused registration may stay behind in the table.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DOKUMENTE where DMS_DOKUMENT_NR = 601")).toInt(), 0);

    // Renaming the column breaks the statement and leaves the rest of the table intact. The
    // database names the column it misses, which is how the test sees that its text was passed on.
    archivExec(QStringLiteral("alter table dokumente_typ alter column export_zeichnung to export_alt"));
    const TErgebnis<QString> kaputt = m_dms->_Lese_Extension_List_Export();
    const QString nichtGelesen = QStringLiteral("Die DMS-Dokumentenklassen (Export) konnten nicht eingelesen werden:");
    ASSERT_EQ(kaputt.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(kaputt.Meldung().startsWith(nichtGelesen + QStringLiteral("\r\n"))) << kaputt.Meldung().toStdString();
    EXPECT_TRUE(kaputt.Meldung().contains(QStringLiteral("EXPORT_ZEICHNUNG"))) << kaputt.Meldung().toStdString();
    EXPECT_EQ(kaputt.Detail(), nichtGelesen);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// A list of registers the database cannot read: the error with the
// statement and the database's text, nothing shown by the module.
TEST_F(Archiv, AFailedReadOfTheRegistersIsTheError)
{
    // The table is dropped in the program's database, so the archive can still be reached and the
    // failure lies in the read alone.
    dropTableWithDependents(QStringLiteral("DMS_CONF_GT_REGISTER"));
    TDMSZeilen register_;
    const TErgebnis<> gelesen = m_dms->_Get_Register_Liste(16, register_);
    ASSERT_EQ(gelesen.art(), TErgebnisBasis::Fehler);
    // An empty line follows the sentence here, unlike the single line break of the other errors,
    // so a check shared with them would not fit. The rest has to name the table that couldn't be
    // read.
    EXPECT_TRUE(gelesen.Meldung().startsWith(QStringLiteral("Die DMS-Register konnten nicht eingelesen werden:\r\n\r\n")))
        << gelesen.Meldung().toStdString();
    EXPECT_TRUE(gelesen.Meldung().contains(QStringLiteral("DMS_CONF_GT_REGISTER"))) << gelesen.Meldung().toStdString();
    EXPECT_TRUE(gelesen.Detail().startsWith(QStringLiteral("Die DMS-Register konnten nicht eingelesen werden:")));
    EXPECT_TRUE(register_.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

// A master group check the database fails: the error with the database's
// text, not a plain "no".
TEST_F(Archiv, AFailedCheckOfAMasterGroupIsTheError)
{
    // A false answer would say that 100 is an ordinary group. Without the table that can't be
    // known, so the caller must get an error in place of a value.
    dropTableWithDependents(QStringLiteral("DMS_STAMM_GRUPPEN"));
    const TErgebnis<bool> r = m_dms->_Ist_GruppenNummer_Global(100);
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    const QString text = QStringLiteral("Die Prüfung auf DMS-Stammgruppen-Nummer zur Nummer 100 führte zu einem Fehler:");
    EXPECT_TRUE(r.Meldung().startsWith(text + QStringLiteral("\r\n"))) << r.Meldung().toStdString();
    EXPECT_TRUE(r.Meldung().contains(QStringLiteral("DMS_STAMM_GRUPPEN"), Qt::CaseInsensitive)) << r.Meldung().toStdString();
    EXPECT_EQ(r.Detail(), text);
    EXPECT_TRUE(berichte().isEmpty());
}

// The name of a class the archive's database cannot give: the error with
// the database's text, no name.
TEST_F(Archiv, AFailedReadOfAClassNameIsTheError)
{
    // The name is read through this stored procedure, so removing it makes the lookup fail while
    // the class itself is still in its table.
    archivExec(QStringLiteral("drop procedure GET_DOKUMENTENTYP_NAME"));
    const TErgebnis<QString> r = m_dms->_Get_Dok_Klasse_Name(1);
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    const QString text = QStringLiteral("Die DMS-Dokumentenklasse konnten nicht ermittelt werden:");
    EXPECT_TRUE(r.Meldung().startsWith(text + QStringLiteral("\r\n"))) << r.Meldung().toStdString();
    // the procedure is gone: the text of the failing call follows
    EXPECT_FALSE(r.Meldung().mid(text.size() + 2).trimmed().isEmpty()) << r.Meldung().toStdString();
    EXPECT_EQ(r.Detail(), text);
    // With an error there is no value, and wertOder hands back the default. A caller that uses it
    // without asking art() can't tell the failure from a real name.
    EXPECT_EQ(r.wertOder(QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_TRUE(berichte().isEmpty());
}

// A search the archive's database fails: the error with the database's
// text, no hits, nothing shown by the module.
TEST_F(Archiv, AFailedSearchIsTheError)
{
    // One row is put in beforehand. The check for an empty list at the end thus proves that a
    // failed search clears old hits; with an empty list to start with it would prove nothing.
    TDMSZeilen treffer{TDMSZeile()};
    // The search goes through the index values too, so it fails without this table, even though
    // the documents themselves are still there.
    archivExec(QStringLiteral("drop table DOKUMENTE_INDEX"));
    const TErgebnis<> r = m_dms->_Dokumente_Suchen(QStringLiteral("4711"), 0, treffer);
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Die Dokumente konnten nicht gesucht werden:\r\n")))
        << r.Meldung().toStdString();
    EXPECT_TRUE(r.Meldung().contains(QStringLiteral("DOKUMENTE_INDEX"), Qt::CaseInsensitive)) << r.Meldung().toStdString();
    EXPECT_EQ(r.Detail(), QStringLiteral("Die Dokumente konnten nicht gesucht werden:"));
    EXPECT_TRUE(treffer.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Archiv, PrintingAnInvoiceIntoTheArchive)
{
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, kuerzel, datei_name_vorgabe) values "
                              "(2, 'Rechnung', 'RECHNUNG', 'Rechnung')"));
    // The number generator is replaced by a fixed 10234, which makes tickets and file names
    // predictable. Every order in this test therefore gets the same ticket, and the file name
    // alone keeps the markers apart.
    m_dms->NeueNummer = [] { return 10234; };
    // The module has registered itself as the archive channel of the print dialog, so the dialog
    // reaches the same object that is tested here.
    ASSERT_EQ(Druck_ArchivKanal(), m_dms.get());
    // done and to be filed
    const auto ablegen = [](const TErgebnis<bool>& r) { return r.ok() && *r; };
    TDruckArchivAuftrag a;
    a.Dokumentklasse = QStringLiteral("RECHNUNG");
    a.DokumentSchluessel = QStringLiteral("4711");
    // First half of the hand-over: it fills in the inbox, the ticket, the class number and the
    // name, made of the class's default, an underscore and the document key. It also puts a
    // .prv_dms marker into the inbox, which stays there until the second half.
    ASSERT_TRUE(ablegen(m_dms->_Vor_Ablage(a)));
    EXPECT_EQ(a.Verzeichnis, m_eingang);
    EXPECT_EQ(a.Ticket, QStringLiteral("{MV_10234}"));
    EXPECT_EQ(a.Dateiname, QStringLiteral("Rechnung_4711"));
    EXPECT_EQ(a.DokKlasseNr, 2);
    // The path is put together as directory, ticket, name and extension. The second half works
    // from this path, so a document written under another name would leave the marker lying there.
    const QString datei = m_eingang + QLatin1Char('/') + a.Ticket + a.Dateiname + a.Extension;
    EXPECT_TRUE(QFileInfo::exists(m_eingang + QStringLiteral("/{MV_10234}Rechnung_4711.prv_dms")));
    {
        // the print dialog writes the document into the inbox
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 Rechnung 4711");
    }
    // Second half: the marker goes and an .idx_dms file with the same stem takes its place,
    // describing the document to be filed. The 88 is the target group, and 4711 after the class
    // number is the value for the duplicate check.
    EXPECT_TRUE(m_dms->_RPD_AfterDokToDMS(a.Ticket, datei, a.DokKlasseNr, QStringLiteral("4711"), -1, 88, QString(),
                                          QStringLiteral("RECHNUNG_NUMMER;KUNDEN_NUMMER"),
                                          QStringLiteral("4711;10001")));
    EXPECT_FALSE(QFileInfo::exists(m_eingang + QStringLiteral("/{MV_10234}Rechnung_4711.prv_dms")));
    QFile idx(m_eingang + QStringLiteral("/{MV_10234}Rechnung_4711.idx_dms"));
    ASSERT_TRUE(idx.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(idx.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("DOKUMENT_TYP_NR=2\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("GRUPPE_NR=88\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("DOKUMENT_NR_DUPLIKAT_CHECK=4711\r\n")));
    // Names and values arrive as two texts with semicolons and are paired by position: the first
    // name with 4711, the second with 10001.
    EXPECT_TRUE(text.contains(QStringLiteral("[INDEX_GRUPPEN]\r\nRECHNUNG_NUMMER=4711\r\nKUNDEN_NUMMER=10001\r\n")));

    // with the number appended, and a document text with a dot and a slash
    ASSERT_TRUE(ablegen(m_dms->_RPD_BeforeDokToDMS_Nummer(QStringLiteral("RECHNUNG"), QStringLiteral("12.3/4"),
                                                          a.Verzeichnis, a.Ticket, a.Dateiname, a.DokKlasseNr, true)));
    // The slash becomes an underscore, as it can't be part of a file name, while the dot stays.
    // From "12.3/4" comes "12.3_4", then the drawn number is added after another underscore.
    EXPECT_EQ(a.Dateiname, QStringLiteral("Rechnung_12.3_4_10234"));
    EXPECT_TRUE(QFileInfo::exists(m_eingang + QStringLiteral("/{MV_10234}Rechnung_12.3_4_10234.prv_dms")));
    // The marker is found by exchanging the extension of the given path. Just the part after the
    // last dot may be cut: cutting at the first one would look for "Rechnung_12" and leave the
    // marker behind. No PDF was written for this order, so the call doesn't depend on one.
    EXPECT_TRUE(m_dms->_Nach_Ablage(a, m_eingang + QStringLiteral("/{MV_10234}Rechnung_12.3_4_10234.pdf"), false));
    EXPECT_FALSE(QFileInfo::exists(m_eingang + QStringLiteral("/{MV_10234}Rechnung_12.3_4_10234.prv_dms")));

    // the print dialog's numbered binding; the dialog ends the hand-over when
    // the form's own handler filed nothing
    TDruckArchivAuftrag c;
    c.Dokumentklasse = QStringLiteral("RECHNUNG");
    c.DokumentSchluessel = QStringLiteral("4712");
    // The flag in the order leads the general entry to the same kind of name as the numbered
    // routine called directly above.
    c.NummerAnhaengen = true;
    ASSERT_TRUE(ablegen(m_dms->_Vor_Ablage(c)));
    EXPECT_EQ(c.Dateiname, QStringLiteral("Rechnung_4712_10234"));
    const QString marker = m_eingang + QStringLiteral("/{MV_10234}Rechnung_4712_10234.prv_dms");
    EXPECT_TRUE(QFileInfo::exists(marker));
    // This ends an order without filing it. The marker has to go here as well, though no document
    // follows.
    m_dms->_Ablage_Beenden(c, m_eingang + QStringLiteral("/{MV_10234}Rechnung_4712_10234.pdf"));
    EXPECT_FALSE(QFileInfo::exists(marker));

    // a report whose abbreviation maps to no class is not filed: the print
    // dialog is told why, the module shows nothing itself
    TDruckArchivAuftrag b;
    // The class lookup itself answers an unknown abbreviation with a plain false. For the print
    // dialog this becomes a refusal with a text, so that the user learns why the copy is missing
    // from the archive.
    b.Dokumentklasse = QStringLiteral("LIEFERSCHEIN");
    const TErgebnis<bool> ohneKlasse = m_dms->_Vor_Ablage(b);
    EXPECT_EQ(ohneKlasse.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(ohneKlasse.Meldung(), QStringLiteral("Für den Report ist keine DMS-Dokumentenklasse \"LIEFERSCHEIN\" "
                                                   "vorhanden.\r\nDie Kopie der Ausgabe wurde nicht im DMS abgelegt."));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Archiv, ClipboardReorganisationAndRecentFolders)
{
    // This variable is global and outlives the test, so it is set back to DEMO further down. The
    // blanks are there to show that the user's name is written trimmed but with its case kept.
    Anmeldename = QStringLiteral(" demo ");
    m_dms->Zwischenablage = {QStringLiteral("12"), QStringLiteral("15")};
    m_dms->ZwischenablageModus = 1;
    // The target group is checked while the clipboard is filled and valid, so the number -1 is the
    // sole reason for the refusal.
    const TErgebnis<> ungueltig = m_dms->_Zwischenablage_Pruefen(-1, true);
    EXPECT_EQ(ungueltig.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(ungueltig.Meldung(), QStringLiteral("Die Ziel-Dokumentenablage \"DMS-Gruppe-Nr.: -1\" ist ungültig."));
    // The successful check also remembers the target: _Reorg_Text takes no argument and yet writes
    // group 7. The check therefore has to run before the text is made.
    ASSERT_TRUE(m_dms->_Zwischenablage_Pruefen(7, true));
    // Compared as a whole, since this is a file format: order of the sections, empty lines between
    // them and CR LF all count. Mode 1 is written as CB_COPY and the document numbers are joined
    // with commas.
    EXPECT_EQ(m_dms->_Reorg_Text(),
              QStringLiteral("§#$_REORG_FILES\r\n\r\n[CLIPBOARD]\r\nMODUS=CB_COPY\r\n\r\n[USER]\r\nUSER_NAME=demo\r\n\r\n"
                             "[ZIEL_DMS_GRUPPE_NR]\r\nZIEL_DMS_GRUPPE_NR=7\r\n\r\n[QUELL_DOKUMENTEN_NR]\r\n"
                             "QUELL_DOKUMENTEN_NR_LISTE=12,15\r\n"));
    // A single empty entry is written as a pair of quotes, which keeps it apart from a list
    // without entries. The unknown mode 9 becomes CB_NONE.
    m_dms->Zwischenablage = {QString()};
    m_dms->ZwischenablageModus = 9;
    EXPECT_TRUE(m_dms->_Reorg_Text().contains(QStringLiteral("MODUS=CB_NONE\r\n")));
    EXPECT_TRUE(m_dms->_Reorg_Text().endsWith(QStringLiteral("QUELL_DOKUMENTEN_NR_LISTE=\"\"\r\n")));
    m_dms->_Zwischenablage_Leeren();
    // The target 7 is valid here, so the refusal is down to the empty clipboard.
    const TErgebnis<> leer = m_dms->_Zwischenablage_Pruefen(7, false);
    EXPECT_EQ(leer.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(leer.Meldung(), QStringLiteral("Die Zwischenablage ist leer."));
    // The clipboard is filled again before the check, otherwise its being empty could be reported
    // in place of its being invalid. Flag and content are reset afterwards.
    m_dms->ZwischenablageGueltig = false;
    m_dms->Zwischenablage = {QStringLiteral("12")};
    EXPECT_EQ(m_dms->_Zwischenablage_Pruefen(7, false).Meldung(), QStringLiteral("Die Zwischenablage ist ungültig."));
    m_dms->ZwischenablageGueltig = true;
    m_dms->Zwischenablage.clear();
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    Anmeldename = QStringLiteral("DEMO");

    // Eleven folders, O0 to O10, go into a list of at most ten with the newest in front. O0 drops
    // out, which makes O1 the last one.
    for (int i = 0; i < 11; ++i)
        m_dms->_Verzeichnis_Merken(QStringLiteral("C:\\O%1").arg(i));
    EXPECT_EQ(m_dms->RecentFolders.size(), 10);
    EXPECT_EQ(m_dms->RecentFolders.last(), QStringLiteral("C:\\O1"));
    // The folder is recognised as O5 in spite of the lower case and the backslash at the end. It
    // moves to the front in its new spelling without that backslash, the old entry goes, and the
    // list stays at ten.
    m_dms->_Verzeichnis_Merken(QStringLiteral("c:\\o5\\"));
    EXPECT_EQ(m_dms->RecentFolders.first(), QStringLiteral("c:\\o5"));
    EXPECT_EQ(m_dms->RecentFolders.count(QStringLiteral("C:\\O5")), 0);
    EXPECT_EQ(m_dms->RecentFolders.size(), 10);
}

TEST_F(Archiv, TheSearchProgramThatCannotBeStartedIsAnswered)
{
    // the installation's search program, which is not there; the main menu
    // shows the refusal
    const TErgebnis<> r = m_dms->_Recherche_Export_Starten();
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    // The text names the section and the entry of the ini file, so that whoever reads it knows
    // which setting to look at.
    EXPECT_EQ(r.Meldung(), QStringLiteral("Die DMS-Anwendung \"Recherche & Export\" kann nicht geöffnet werden: \r\n"
                                          "[DMS_RECHERCHE] PROGRAMM"));
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace

// Reads of classes, master groups and archive paths the databases cannot
// do: the error with its text and the database's, nothing shown by the
// module; a read the module makes for its own answer (an archived file's
// path) passes the error up.
TEST_F(Archiv, FailedReadsOfClassesGroupsAndPathsAreTheError)
{
    // Class data and sub directories are read through stored procedures of the archive, the master
    // groups from a table of the program's database. Each of the four routines below thus loses
    // the one thing it depends on.
    archivExec(QStringLiteral("drop procedure GET_DOKTYP_NUMMER_BY_KUERZEL"));
    archivExec(QStringLiteral("drop procedure GET_DOKUMENTE_SUBDIR"));
    dropTableWithDependents(QStringLiteral("DMS_STAMM_GRUPPEN"));
    int nr = 0;
    QString vorgabe, sub, name;
    TDMSZeilen gruppen;
    // The routines run while the table is being filled, one after the other, before the loop
    // starts. Their different results are turned into TErgebnis<>, which keeps kind and texts and
    // is enough for comparing them.
    const struct {
        const char* routine;
        TErgebnis<> ergebnis;
        QString text;
    } faelle[] = {
        {"_Get_Dok_Klasse_Nr_DateiNameVorgabe", m_dms->_Get_Dok_Klasse_Nr_DateiNameVorgabe(QStringLiteral("RECHNUNG"), nr, vorgabe),
         QStringLiteral("Die DMS-Dokumentenklassen-Daten konnten nicht ermittelt werden:")},
        {"_Get_DMS_Dokumente_SubDir", m_dms->_Get_DMS_Dokumente_SubDir(11, sub, name),
         QStringLiteral("Der DMS-Dokumenten-Ablage-Pfad konnten nicht ermittelt werden:")},
        {"_Get_DMS_Dokument_Pfad", m_dms->_Get_DMS_Dokument_Pfad(11),
         QStringLiteral("Der DMS-Dokumenten-Ablage-Pfad konnten nicht ermittelt werden:")},
        {"_Get_Stamm_GruppenListe", m_dms->_Get_Stamm_GruppenListe(QStringLiteral("artikel_stamm"), gruppen),
         QStringLiteral("Die DMS-Stammgruppen der Klasse \"ARTIKEL_STAMM\"  konnten nicht eingelesen werden:")},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.ergebnis.art(), TErgebnisBasis::Fehler) << f.routine;
        EXPECT_TRUE(f.ergebnis.Meldung().startsWith(f.text + QStringLiteral("\r\n")))
            << f.routine << ": " << f.ergebnis.Meldung().toStdString();
        // Longer than the sentence plus the two characters of the line break, so some text of the
        // database has to follow.
        EXPECT_GT(f.ergebnis.Meldung().size(), f.text.size() + 2) << f.routine;
        EXPECT_EQ(f.ergebnis.Detail(), f.text) << f.routine;
    }
    // The number was 0 before the call. A failed lookup sets it to -1, so a caller that ignores
    // the error doesn't go on with an old class number.
    EXPECT_EQ(nr, -1);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Archiv, AnArchiveDatabaseThatCannotBeOpenedIsAnsweredNotShown)
{
    // An ini file of its own, with maintenance switched off, as the connect would otherwise be
    // refused before it tried to open anything. The database file it names is not created.
    const QString ini = m_dir.filePath(QStringLiteral("fehlt.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("[DMS_DATENBANK]\r\nDB=%1\r\nUSER=SYSDBA\r\n[DMS_WARTUNG]\r\nSTATUS=N\r\n")
                .arg(m_dir.filePath(QStringLiteral("fehlt.fdb")))
                .toUtf8());
    f.close();
    // The module takes the new file at its next connect, because the settings are read there.
    m_dms->IniDatei = ini;
    const QString text = QStringLiteral("Auf die DMS-Datenbank kann nicht zugegriffen werden:\r\n");
    const TErgebnis<> verbunden = m_dms->_Verbinden(true);
    EXPECT_EQ(verbunden.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(verbunden.Meldung().startsWith(text)) << verbunden.Meldung().toStdString();
    EXPECT_FALSE(verbunden.Detail().isEmpty());
    // A failed connect must not leave a user counted. Otherwise the count would stay above 0 and a
    // later release would no longer close the connection.
    EXPECT_TRUE(mv::testing::erledigt(m_dms->_Verbinden(false)));
    EXPECT_EQ(m_dms->Verbindungsnutzer(), 0);
    // a routine with an answer passes the error up
    const TErgebnis<> klassen = m_dms->_Lese_Dokumentenklassen();
    EXPECT_EQ(klassen.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(klassen.Meldung().startsWith(text));
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

// Classes that cannot be read: every class lookup answers the read's error
// and none answers from an earlier read's list
TEST_F(Archiv, ClassLookupsAnswerAFailedReadInsteadOfAnOldList)
{
    // A successful read comes first, so that the module holds a filled class list. Without it the
    // lookups would have no old list to answer from and the test would show nothing.
    ASSERT_TRUE(m_dms->_Get_MapList_DokKlasse_Nummer());
    ASSERT_FALSE(m_dms->MemTbl_Dok_Klassen().isEmpty());
    // The computed column divides by zero, so reading it from a row fails. Table and classes stay
    // as they were, and the failure comes from the read and not from a missing name.
    archivExec(QStringLiteral("alter table dokumente_typ add kaputt computed by (1 / 0)"));
    int index = -1;
    const QString text = QStringLiteral("Die DMS-Dokumentenklassen konnten nicht eingelesen werden:");
    // Number 1 and the name ALLGEMEIN are both in the old list, so a lookup that fell back on it
    // would answer successfully and be caught here.
    const struct {
        const char* routine;
        TErgebnis<> ergebnis;
    } faelle[] = {
        {"_Get_MapList_DokKlasse_Nummer()", m_dms->_Get_MapList_DokKlasse_Nummer()},
        {"_Get_MapList_DokKlasse_Nummer(Index)", m_dms->_Get_MapList_DokKlasse_Nummer(index, true)},
        {"_Get_DokKlasseName_ByNummer", m_dms->_Get_DokKlasseName_ByNummer(1)},
        {"_Get_DokKlasseNr_ByName", m_dms->_Get_DokKlasseNr_ByName(QStringLiteral("ALLGEMEIN"))},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.ergebnis.art(), TErgebnisBasis::Fehler) << f.routine;
        EXPECT_TRUE(f.ergebnis.Meldung().startsWith(text)) << f.routine << ": " << f.ergebnis.Meldung().toStdString();
    }
    // The index is set to 0 even though the read failed, so it is valid for a list box in either
    // case.
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

namespace {

// a transaction left open on the archive connection whose commit the
// database refuses (a commit trigger), with a row of its own in it
void offenMitFehlerBeimFestschreiben(TDM_DMS& dms)
{
    mv::db::Transaction* t = dms.IBTrans_Temp();
    t->ensureActive();
    // The second statement sets a variable in the context of this transaction, and the commit
    // trigger looks at it. The variable ends with the transaction, so other commits on the same
    // database, such as those of archivExec, pass.
    for (const char* sql : {"insert into dokumente_typ (nummer, name, sub_dir) values (99, 'Offen', 'Offen')",
                            "select rdb$set_context('USER_TRANSACTION', 'TEST', '1') from rdb$database"}) {
        // Both statements run in the module's own transaction, and nothing is committed here. The
        // row and the variable are still pending when the connection is released.
        mv::db::Statement s(dms.IB_DMS_DB(), t);
        s.setSql(QString::fromUtf8(sql));
        s.execQuery();
        s.close();
    }
}

// What a routine left open on the connection is committed at its end; a
// commit the database refuses is rolled back and answered, the connection
// closed all the same; at the end of a routine's connection the failure is
// kept for the archive window.
TEST_F(Archiv, ADisconnectWhoseCommitIsRefusedIsAnsweredAndKept)
{
    // Exception and trigger are created and committed beforehand. The trigger lets their own
    // transactions through, since the variable is not set in them.
    archivExec(QStringLiteral("create exception E_TEST 'gesperrt'"));
    archivExec(QStringLiteral("create trigger T_TEST_COMMIT on transaction commit as begin if "
                              "(rdb$get_context('USER_TRANSACTION', 'TEST') = '1') then exception E_TEST; end"));
    const QString meldung =
        QStringLiteral("Beim Trennen der DMS-Datenbank konnte die offene Transaktion nicht festgeschrieben werden.");

    ASSERT_TRUE(m_dms->_Verbinden(true));
    offenMitFehlerBeimFestschreiben(*m_dms);
    // The last user leaves, so the open transaction is committed before closing. The refusal must
    // not stop the rest: the transaction is rolled back, the connection closed, and the error
    // returned after that.
    const TErgebnis<> r = m_dms->_Verbinden(false);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Detail(), meldung);
    EXPECT_TRUE(r.Meldung().contains(QStringLiteral("gesperrt"))) << r.Meldung().toStdString();
    EXPECT_FALSE(m_dms->IB_DMS_DB()->connected());
    EXPECT_FALSE(m_dms->IBTrans_Temp()->active());
    // Read again on its own after the release: the pending row 99 must be gone, which shows the
    // rollback.
    EXPECT_EQ(archivWert(QStringLiteral("select count(*) from dokumente_typ where nummer = 99")).toInt(), 0);
    EXPECT_TRUE(meldungen().isEmpty());

    {
        // The guard connects when it is created and releases at the end of the block. A destructor
        // can't return a result, so the refused commit has to reach the user another way, as a
        // kept message.
        TDMSVerbindung v(*m_dms);
        ASSERT_TRUE(v);
        offenMitFehlerBeimFestschreiben(*m_dms);
    }
    EXPECT_FALSE(m_dms->IB_DMS_DB()->connected());
    // Exactly one message: none came from the direct release above, whose caller got the error as
    // its answer. The size is asserted first because first() needs an entry.
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen().first().startsWith(meldung)) << meldungen().first().toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
