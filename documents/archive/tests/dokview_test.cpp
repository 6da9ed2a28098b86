// The document tree of an archive window: global groups of the kind, the
// record's own group, positions, classes and sub-documents.
#include <gtest/gtest.h>

#include "documents/archive/daten/dokview.h"
#include "documents/archive/tests/archivtest.h"

namespace {

// Fills the archive tables once per test, then lets a TDMS_DokView_Basic build its flat row list
// and compares that list as indented text. Every test starts from the same six documents and
// differs only in the fields it sets on the view before the build.
class DokBaum : public archivtest::ArchivFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the inserts below and the m_dms used by the
        // tests come from that fixture.
        ArchivFixture::SetUp();
        exec(QStringLiteral("insert into dms_stamm_gruppen (nummer, dms_gruppe_nr, dms_gruppen_kz, bezeichnung) values "
                            "(1, 100, 'ARTIKEL_STAMM', 'Artikel-Stamm')"));
        exec(QStringLiteral("insert into dms_stamm_gruppen (nummer, dms_gruppe_nr, dms_gruppen_kz, bezeichnung) values "
                            "(2, 101, 'ARTIKEL_NORMEN', 'Normen')"));
        // Ties group 101 to master group 100. This is how Normen enters the global branch, where
        // the expected trees list it beside Artikel-Stamm and not beneath it.
        exec(QStringLiteral("insert into dms_elemente_gruppen (nummer, stamm_gruppen_nr, element_gruppen_nr, "
                            "reihenfolge) values (1, 100, 101, 1)"));
        archivExec(QStringLiteral("insert into dokumente_typ (nummer, name) values (2, 'Zeichnung')"));
        archivExec(QStringLiteral("insert into dokumente_typ (nummer, name) values (3, 'Rechnung')"));
        // Groups 100 and 101 feed the global branch, 4711 is the record's own group and 5001
        // belongs to the position. The creation dates rise with the number, so newest first means
        // highest number first. Document 5 names 3 as its main document.
        const struct {
            int nummer, klasse, gruppe;
            const char* name;
            const char* sub;   // main document of a sub-document
            const char* erstellt;
        } dokumente[] = {
            {1, 2, 100, "Norm.pdf", nullptr, "2026-01-01"},   {2, 3, 101, "Beleg.pdf", nullptr, "2026-01-02"},
            {3, 2, 4711, "Plan.dxf", nullptr, "2026-01-03"},  {4, 3, 4711, "RE.pdf", nullptr, "2026-01-04"},
            {5, 2, 4711, "Detail.dxf", "3", "2026-01-05"},    {6, 2, 5001, "Pos.pdf", nullptr, "2026-01-06"},
        };
        // The three single calls fill %1 to %3, and the last call fills %4 to %7 in one pass. %7
        // stands without quotes in the statement, so sub must be a number as text or become null:
        // document 5 gives 'J', 3 and the others give 'N', null.
        for (const auto& d : dokumente)
            archivExec(QStringLiteral("insert into dokumente (nummer, nummer_dok_typ, dok_gruppe_nummer, dok_name, "
                                      "dok_create_time, sub_dokument, sub_haupt_dokument_nr) values (%1, %2, %3, '%4', "
                                      "'%5', '%6', %7)")
                           .arg(d.nummer)
                           .arg(d.klasse)
                           .arg(d.gruppe)
                           .arg(QLatin1String(d.name), QLatin1String(d.erstellt),
                                d.sub ? QStringLiteral("J") : QStringLiteral("N"),
                                d.sub ? QLatin1String(d.sub) : QStringLiteral("null")));
    }

    // the tree as indented lines "TYP NAME"
    static QStringList text(const QList<TDMSBaumZeile>& baum, int parent = 0, int tiefe = 0)
    {
        // Walks depth first from parent 0, the top level. Siblings keep their order in the list,
        // so a comparison also checks sorting. A row whose parent number is not reachable from 0
        // does not appear in the text, and no row may carry 0 as its own NUMMER_INTERN or the
        // recursion would not end.
        QStringList zeilen;
        for (const TDMSBaumZeile& z : baum)
            if (z.NUMMER_INTERN_PARENT == parent) {
                // Two blanks per level: Detail.dxf below Plan.dxf sits at depth 2 and gets four.
                zeilen << QString(tiefe * 2, QLatin1Char(' ')) + z.TYP + QLatin1Char(' ') + z.NAME;
                zeilen << text(baum, z.NUMMER_INTERN, tiefe + 1);
            }
        return zeilen;
    }
};

TEST_F(DokBaum, GlobalOwnAndPositionBranches)
{
    // The view is given only the address of this list, so it has to stay alive until the build is
    // done.
    const QList<TDMSBaumPosition> positionen{{9, 5001, QStringLiteral("1"), QStringLiteral("WINKEL-40")}};
    TDMS_DokView_Basic v(*m_dms);
    v.GroupKind = 1;
    v.GroupKindKey = _DMS_GruppenTyp_Kz(1);
    v.OwnGroupText = QStringLiteral("4711");
    v.Positions = &positionen;
    // With the first argument false there is no class level, and the empty text leaves the own
    // branch its default heading, Gruppen-Dokumente.
    ASSERT_TRUE(v._Dokumentbaum_Aufbauen(false, false, QString()));
    // RE.pdf of 4 January comes before Plan.dxf of 3 January. Detail.dxf is newer than both but
    // stays under its main document.
    EXPECT_EQ(text(v.Tree).join(QLatin1Char('\n')).toStdString(), (QStringList{
                                "GLOBAL_STAMM Globale Dokumente",
                                "  GLOBAL_GRUPPE Artikel-Stamm",
                                "    GLOBAL_DOKUMENT Norm.pdf",
                                "  GLOBAL_GRUPPE Normen",
                                "    GLOBAL_DOKUMENT Beleg.pdf",
                                "GRUPPE_STAMM Gruppen-Dokumente",
                                "  GRUPPE_DOKUMENT RE.pdf",
                                "  GRUPPE_DOKUMENT Plan.dxf",
                                "    GRUPPE_DOKUMENT Detail.dxf",
                                "POS_STAMM Positionen",
                                "  GRUPPE_STAMM Pos. 1  -  WINKEL-40",
                                "    GRUPPE_DOKUMENT Pos.pdf",
                            }.join(QLatin1Char('\n')).toStdString()));
    // the position node carries the position's internal number
    for (const TDMSBaumZeile& z : v.Tree)
        if (z.NAME.startsWith(QStringLiteral("Pos. 1"))) {
            // 9 is the internal number, not the visible position number 1 in the label. The tree
            // comparison above already demands this node, so only its numbers are left to check.
            EXPECT_EQ(z.NUMMER, 9);
            EXPECT_EQ(z.DMS_GRUPPEN_NR, 5001);
        }
}

TEST_F(DokBaum, ByClassAndWithoutGroups)
{
    // Positions stays unset here, so no POS_STAMM branch is expected.
    TDMS_DokView_Basic v(*m_dms);
    v.GroupKindKey = _DMS_GruppenTyp_Kz(1);
    v.OwnGroupText = QStringLiteral("4711");
    // True puts a class level between group and document, and the text replaces the default
    // heading of the own branch. A sub-document still hangs under its main document, not directly
    // under the class.
    ASSERT_TRUE(v._Dokumentbaum_Aufbauen(true, false, QStringLiteral("Artikel WINKEL-40")));
    EXPECT_EQ(text(v.Tree).join(QLatin1Char('\n')).toStdString(), (QStringList{
                                "GLOBAL_STAMM Globale Dokumente",
                                "  GLOBAL_GRUPPE Artikel-Stamm",
                                "    GLOBAL_DOK_KLASSE Zeichnung",
                                "      GLOBAL_DOKUMENT Norm.pdf",
                                "  GLOBAL_GRUPPE Normen",
                                "    GLOBAL_DOK_KLASSE Rechnung",
                                "      GLOBAL_DOKUMENT Beleg.pdf",
                                "GRUPPE_STAMM Artikel WINKEL-40",
                                // classes in the order they first come (newest document first)
                                "  GRUPPE_DOK_KLASSE Zeichnung",
                                "    GRUPPE_DOKUMENT Plan.dxf",
                                "      GRUPPE_DOKUMENT Detail.dxf",
                                "  GRUPPE_DOK_KLASSE Rechnung",
                                "    GRUPPE_DOKUMENT RE.pdf",
                            }.join(QLatin1Char('\n')).toStdString()));
    // a kind without master groups and a record without a group
    TDMS_DokView_Basic leer(*m_dms);
    // The set-up inserts no master group for this kind, and OwnGroupText stays empty. Both root
    // nodes must still appear, without children.
    leer.GroupKindKey = _DMS_GruppenTyp_Kz(16);
    ASSERT_TRUE(leer._Dokumentbaum_Aufbauen(true, false, QString()));
    EXPECT_EQ(text(leer.Tree), (QStringList{"GLOBAL_STAMM Globale Dokumente", "GRUPPE_STAMM Gruppen-Dokumente"}))
        << text(leer.Tree).join(QLatin1Char('\n')).toStdString();
    // The kind numbers have a gap: 20 yields an empty key, while 21 has one again.
    EXPECT_EQ(_DMS_GruppenTyp_Kz(20), QString());
    EXPECT_EQ(_DMS_GruppenTyp_Kz(21), QStringLiteral("ERSTMUSTERPRUEFBERICHT_STAMM"));
}

// A group or document read that fails is the answer, with no half tree
// that would look complete; nothing is told on the way, no box opens.
TEST_F(DokBaum, AFailedReadIsTheAnswerAndLeavesNoTree)
{
    // Dropped after the set-up has filled it, so the read of the master groups fails during the
    // build although the documents are still there.
    dropTableWithDependents(QStringLiteral("DMS_STAMM_GRUPPEN"));
    TDMS_DokView_Basic v(*m_dms);
    v.GroupKind = 1;
    v.GroupKindKey = _DMS_GruppenTyp_Kz(1);
    v.OwnGroupText = QStringLiteral("4711");
    // The result is kept and not just tested for truth, since both its kind and its message are
    // checked.
    const TErgebnis<> r = v._Dokumentbaum_Aufbauen(false, false, QString());
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    // Only the start of the message is fixed, which is enough to tell that the master group read
    // failed; the wording after it may vary.
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Die DMS-Stammgruppen der Klasse \"")))
        << r.Meldung().toStdString();
    EXPECT_TRUE(v.Tree.isEmpty());
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
