/*
 * Shows and edits the inspection plan of one article: its protocols on top, below them the
 * positions and the texts of the selected protocol. Reading runs down a chain, from _Laden over
 * koepfeLaden and kopfZeigen to positionenLaden, and each step replaces what the next ones show.
 * Writing goes through _Speichern, which stores the current position row and then the lead-in and
 * closing texts through m_dienst. m_koepfe and m_positionen mirror the stored rows by table row,
 * and m_zeigt keeps the tables' signals quiet while code fills them. Because a reload discards
 * what is unstored, edits have to be saved before it.
 */
#include "quality/fenster/fartikelpruefplan.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "admin/texts/dbrichedit.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/richtext/rtf.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "quality/fenster/fpruefprotokollliste.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// The values are the column indexes of grd_Positionen and must keep the order of its header
// labels.
enum PlanSpalte { PlanPos, PlanAnzahl, PlanBezeichnung, PlanSollmass, PlanBemerkung };

// Returns a new cell without an owner; the table takes it over with setItem.
QTableWidgetItem* planZelle(const QString& text, bool aenderbar)
{
    auto* z = new QTableWidgetItem(text);
    if (!aenderbar)
        z->setFlags(z->flags() & ~Qt::ItemIsEditable);
    return z;
}

// A cell that was never given an item reads as empty text.
QString planText(const QTableWidget* g, int zeile, int spalte)
{
    const QTableWidgetItem* z = g->item(zeile, spalte);
    return z ? z->text() : QString();
}

// Everything but Yes counts as a refusal.
bool ja(const QString& frage)
{
    return messageDlg(frage, MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo) == mv::vcl::mrYes;
}

} // namespace

TFArtikel_Pruefplan::TFArtikel_Pruefplan(QWidget* owner)
    : TFQuorForm_MV(owner), m_dienst(new T_dataPruefprotokoll(this))
{
    setObjectName(QStringLiteral("FArtikel_Pruefplan"));
    setCaption(QStringLiteral("Prüfplan"));
    // Has no dataset yet; the two bound text fields below attach to it by field name and get their
    // data once _Laden supplies the article table.
    ds_Artikel = benannt(new mv::db::DataSource(this), "ds_Artikel");
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto* teiler = new QSplitter(Qt::Vertical, this);
    haupt->addWidget(teiler);

    auto* protokolle = benannt(new QGroupBox(QStringLiteral("Prüfprotokolle"), teiler), "pnl_Pruefprotokolle");
    auto* pl = new QHBoxLayout(protokolle);
    grd_Pruefprotokolle = benannt(new QTableWidget(0, 3, protokolle), "grd_Pruefprotokolle");
    grd_Pruefprotokolle->setHorizontalHeaderLabels(
        {QStringLiteral("Prüfprotokoll-\nNummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Drucken mit\nFertigungsauftrag")});
    grd_Pruefprotokolle->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grd_Pruefprotokolle->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Pruefprotokolle->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Pruefprotokolle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The order matters: _Speichern still works on the old m_kopfZeile, which kopfZeigen then
    // moves on. The other way round, the old protocol's edits would be replaced before they were
    // stored. An equal row means that only the column changed.
    connect(grd_Pruefprotokolle, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        if (m_zeigt || zeile == vorher)
            return;
        mv::vcl::guarded([this, zeile] {
            _Speichern();
            kopfZeigen(zeile);
        });
    });
    connect(grd_Pruefprotokolle, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { mv::vcl::guarded([this] { Drucken_Umschalten(); }); });
    pl->addWidget(grd_Pruefprotokolle, 1);
    auto* pk = new QVBoxLayout;
    auto* kopfKnoepfe = new TKnopfzeile(this, pk, protokolle);
    btn_NeuesPruefprotokoll = kopfKnoepfe->Knopf("btn_NeuesPruefprotokoll", QStringLiteral("Neues\r\nPrüfprotokoll"),
                                                 [this] { Neues_Pruefprotokoll(); });
    btn_PruefprotokollLoeschen = kopfKnoepfe->Knopf(
        "btn_PruefprotokollLoeschen", QStringLiteral("Prüfprotokoll\r\nlöschen"), [this] { Pruefprotokoll_Loeschen(); });
    pk->addStretch(1);
    pl->addLayout(pk);

    pc_Pruefplan = benannt(new QTabWidget(teiler), "pc_Pruefplan");
    auto* details = benannt(new QWidget(pc_Pruefplan), "ts_Detaildaten");
    auto* dl = new QVBoxLayout(details);
    auto* positionen = benannt(new QGroupBox(QStringLiteral("Prüfprotokoll-Positionen"), details), "pnl_Positionen");
    auto* posl = new QHBoxLayout(positionen);
    grd_Positionen = benannt(new QTableWidget(0, 5, positionen), "grd_Positionen");
    grd_Positionen->setHorizontalHeaderLabels({QStringLiteral("Pos."), QStringLiteral("Anzahl"),
                                               QStringLiteral("Bezeichnung"), QStringLiteral("Soll-Mass"),
                                               QStringLiteral("Bemerkung")});
    grd_Positionen->horizontalHeader()->setSectionResizeMode(PlanBezeichnung, QHeaderView::Stretch);
    grd_Positionen->horizontalHeader()->setSectionResizeMode(PlanBemerkung, QHeaderView::Stretch);
    grd_Positionen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Positionen->setSelectionMode(QAbstractItemView::SingleSelection);
    // A previous row below 0 means no row was current, so there is nothing to store.
    connect(grd_Positionen, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        // a position's edits are stored when its row is left
        if (m_zeigt || zeile == vorher || vorher < 0)
            return;
        mv::vcl::guarded([this, vorher] { positionSpeichern(vorher); });
    });
    // Lets eventFilter see the table's keys before the table handles them.
    grd_Positionen->installEventFilter(this);
    posl->addWidget(grd_Positionen, 1);
    auto* posk = new QVBoxLayout;
    auto* posKnoepfe = new TKnopfzeile(this, posk, positionen);
    btn_NeuePosition =
        posKnoepfe->Knopf("btn_NeuePosition", QStringLiteral("Neue\r\nPosition"), [this] { Neue_Position(); });
    btn_PositionenAktualisieren = posKnoepfe->Knopf(
        "btn_PositionenAktualisieren", QStringLiteral("Positionen\r\naktualisieren"), [this] { Positionen_Aktualisieren(); });
    btn_PositionLoeschen =
        posKnoepfe->Knopf("btn_PositionLoeschen", QStringLiteral("Position\r\nlöschen"), [this] { Position_Loeschen(); });
    auto* menue = new QMenu(btn_PositionLoeschen);
    menue->setObjectName(QStringLiteral("ppm_PositionLoeschen"));
    pmi_PositionenKomplettLoeschen = menue->addAction(QStringLiteral("Prüfprotokoll-Positionen komplett löschen"));
    pmi_PositionenKomplettLoeschen->setObjectName(QStringLiteral("pmi_PositionenKomplettLoeschen"));
    // Without this policy the button does not emit the signal connected next. The point arrives in
    // the button's coordinates and has to be mapped to the screen for the menu.
    btn_PositionLoeschen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btn_PositionLoeschen, &QWidget::customContextMenuRequested, this,
            [this, menue](const QPoint& p) { menue->popup(btn_PositionLoeschen->mapToGlobal(p)); });
    posk->addStretch(1);
    posl->addLayout(posk);
    dl->addWidget(positionen, 2);
    auto* texte = new QHBoxLayout;
    auto* anweisung = benannt(new QGroupBox(QStringLiteral("Prüfanweisung (F2)"), details), "pnl_Pruefanweisung");
    re_Pruefanweisung = benannt(new TDBRichEdit(anweisung), "re_Pruefanweisung");
    re_Pruefanweisung->bind(ds_Artikel, QStringLiteral("PRUEFANWEISUNG"));
    (new QVBoxLayout(anweisung))->addWidget(re_Pruefanweisung);
    auto* messmittel = benannt(new QGroupBox(QStringLiteral("Messmittel (F2)"), details), "pnl_Messmittel");
    re_Messmittel = benannt(new TDBRichEdit(messmittel), "re_Messmittel");
    re_Messmittel->bind(ds_Artikel, QStringLiteral("MESSMITTEL"));
    (new QVBoxLayout(messmittel))->addWidget(re_Messmittel);
    texte->addWidget(anweisung);
    texte->addWidget(messmittel);
    dl->addLayout(texte, 1);
    pc_Pruefplan->addTab(details, QStringLiteral("Detaildaten"));
    // Unlike the two fields above, these editors are not bound to the article: their texts belong
    // to the protocol, and kopfZeigen and kopfSpeichern carry them. seitenTitel addresses their
    // pages as tabs 1 and 2, so the order of the addTab calls counts.
    re_VORSPANNTEXT = benannt(new QTextEdit(pc_Pruefplan), "re_VORSPANNTEXT");
    pc_Pruefplan->addTab(re_VORSPANNTEXT, QStringLiteral("Vorspann"));
    re_NACHSPANNTEXT = benannt(new QTextEdit(pc_Pruefplan), "re_NACHSPANNTEXT");
    pc_Pruefplan->addTab(re_NACHSPANNTEXT, QStringLiteral("Nachspann"));
    for (QTextEdit* t : {re_VORSPANNTEXT, re_NACHSPANNTEXT})
        connect(t, &QTextEdit::textChanged, this, [this] { seitenTitel(); });

    connect(pmi_PositionenKomplettLoeschen, &QAction::triggered, this,
            [this] { mv::vcl::guarded([this] { Positionen_Komplett_Loeschen(); }); });
}

TFArtikel_Pruefplan::~TFArtikel_Pruefplan() = default;

void TFArtikel_Pruefplan::FormCreate()
{
    for (TKnopfzeile* z : findChildren<TKnopfzeile*>())
        z->Rechte_Merken();
}

// The dataset comes from the caller of _Laden, so the source lets go of it before the base class
// tears the form down.
void TFArtikel_Pruefplan::doDestroy()
{
    ds_Artikel->setDataSet(nullptr);
    TFQuorForm_MV::doDestroy();
}

// Switches to an article, or reads the same one again.
void TFArtikel_Pruefplan::_Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap&)
{
    // The first dataset handed over stays for the life of the form; later calls do not replace it.
    if (!ds_Artikel->dataSet())
        if (auto* d = qobject_cast<mv::db::DataSet*>(tabArtikel))
            ds_Artikel->setDataSet(d);
    const QString nr = artikelNr.trimmed();
    // Must come before m_artikelNr and the lists change, since the edits belong to the previous
    // article. On the first call there is none.
    if (nr != m_artikelNr && !m_artikelNr.isEmpty())
        _Speichern();
    m_artikelNr = nr;
    // An empty number locks the form, and koepfeLaden then empties the tables without asking the
    // service.
    setEnabled(!m_artikelNr.isEmpty());
    koepfeLaden();
}

// Returns a copy, so changes have to be written back to m_koepfe. With no row selected it returns
// a default header, which callers recognise by a SatzNummer not above 0.
TPruefplanKopf TFArtikel_Pruefplan::Aktueller_Kopf() const
{
    return m_kopfZeile >= 0 && m_kopfZeile < m_koepfe.size() ? m_koepfe.at(m_kopfZeile) : TPruefplanKopf{};
}

// Reads the protocols again and selects the one with the given number; 0 means stay on the current
// one. A number that is gone, as after a change of article, leads to the first row.
void TFArtikel_Pruefplan::koepfeLaden(int SatzNummer)
{
    // Has to be read before the list is cleared, because Aktueller_Kopf looks into that list.
    if (SatzNummer == 0)
        SatzNummer = Aktueller_Kopf().SatzNummer;
    m_koepfe.clear();
    if (!m_artikelNr.isEmpty()) {
        const TErgebnis<QList<TPruefplanKopf>> gelesen = m_dienst->Kopfzeilen(m_artikelNr);
        _Ergebnis_Zeigen(gelesen, QStringLiteral("T_dataPruefprotokoll.Kopfzeilen()"));
        // A failed read leaves the list empty, so no protocols of another article stay on show.
        m_koepfe = gelesen.wertOder({});
    }
    // While rows are being replaced, table and m_kopfZeile do not match; the selection handler
    // would store and show in the middle of it.
    m_zeigt = true;
    grd_Pruefprotokolle->setRowCount(int(m_koepfe.size()));
    // Row 0 is the fallback, -1 stands for an empty list. If protocol 12 moved from row 2 to row
    // 1, the loop finds it there and sets 1.
    int ziel = m_koepfe.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_koepfe.size(); ++i) {
        const TPruefplanKopf& k = m_koepfe.at(i);
        grd_Pruefprotokolle->setItem(i, 0, planZelle(QString::number(k.PruefprotokollNummer), false));
        grd_Pruefprotokolle->setItem(i, 1, planZelle(k.Bezeichnung, false));
        auto* drucken = planZelle(QString(), false);
        drucken->setCheckState(k.DruckenFA ? Qt::Checked : Qt::Unchecked);
        grd_Pruefprotokolle->setItem(i, 2, drucken);
        if (k.SatzNummer == SatzNummer)
            ziel = i;
    }
    if (ziel >= 0)
        grd_Pruefprotokolle->setCurrentCell(ziel, 1);
    m_zeigt = false;
    // The signal was held back, so the row is shown by hand. With -1 this clears the texts and
    // positions.
    kopfZeigen(ziel);
}

// Shows a protocol's texts and positions without storing anything; that is up to the caller.
void TFArtikel_Pruefplan::kopfZeigen(int Zeile)
{
    // Comes first, since Aktueller_Kopf and positionenLaden both go by this row.
    m_kopfZeile = Zeile;
    const TPruefplanKopf k = Aktueller_Kopf();
    m_zeigt = true;
    mv::richtext::setRtf(re_VORSPANNTEXT->document(), k.Vorspanntext);
    mv::richtext::setRtf(re_NACHSPANNTEXT->document(), k.Nachspanntext);
    // The baseline for kopfSpeichern is read back from the editor instead of taken from k: the
    // conversion need not return the stored RTF literally, and the difference would look like an
    // edit.
    m_vorspannGezeigt = mv::richtext::toRtf(re_VORSPANNTEXT->document());
    m_nachspannGezeigt = mv::richtext::toRtf(re_NACHSPANNTEXT->document());
    for (QTextEdit* t : {re_VORSPANNTEXT, re_NACHSPANNTEXT})
        t->setEnabled(k.SatzNummer > 0);
    m_zeigt = false;
    seitenTitel();
    positionenLaden();
}

// Marks the tab of a text that has content; blanks and line breaks alone do not count.
void TFArtikel_Pruefplan::seitenTitel()
{
    pc_Pruefplan->setTabText(1, re_VORSPANNTEXT->toPlainText().trimmed().isEmpty() ? QStringLiteral("Vorspann")
                                                                                   : QStringLiteral("Vorspann (!)"));
    pc_Pruefplan->setTabText(2, re_NACHSPANNTEXT->toPlainText().trimmed().isEmpty() ? QStringLiteral("Nachspann")
                                                                                    : QStringLiteral("Nachspann (!)"));
}

// Rebuilds the table from the database. Edits not stored yet are lost, including a new row.
void TFArtikel_Pruefplan::positionenLaden()
{
    const int kopf = Aktueller_Kopf().SatzNummer;
    m_positionen.clear();
    if (kopf > 0) {
        const TErgebnis<QList<TPruefplanPosition>> gelesen = m_dienst->Positionen(kopf);
        _Ergebnis_Zeigen(gelesen, QStringLiteral("T_dataPruefprotokoll.Positionen()"));
        m_positionen = gelesen.wertOder({});
    }
    m_zeigt = true;
    // From here on table rows and m_positionen match again. A row index at or past the list's size
    // therefore means a new, unstored position, and the other methods rely on that.
    grd_Positionen->setRowCount(int(m_positionen.size()));
    for (int i = 0; i < m_positionen.size(); ++i) {
        const TPruefplanPosition& p = m_positionen.at(i);
        grd_Positionen->setItem(i, PlanPos, planZelle(QString::number(p.Pos), false));
        // A count of 0 is shown as an empty cell; positionAus reads the empty cell as 0 again, so
        // an untouched row does not look changed.
        grd_Positionen->setItem(i, PlanAnzahl, planZelle(p.Anzahl ? QString::number(p.Anzahl) : QString(), true));
        grd_Positionen->setItem(i, PlanBezeichnung, planZelle(p.Bezeichnung, true));
        grd_Positionen->setItem(i, PlanSollmass, planZelle(p.Sollmass, true));
        // The table shows the remark as plain text only; the formatted one stays in m_positionen.
        grd_Positionen->setItem(i, PlanBemerkung, planZelle(mv::richtext::rtfToPlainText(p.Bemerkung, QStringLiteral("\n")), true));
    }
    m_zeigt = false;
    grd_Positionen->setEnabled(kopf > 0);
}

// Builds the position from the table row; Zeile must not be negative. A stored row starts from its
// old record, so values without an editable cell, such as SatzNummer and Pos, are kept.
TPruefplanPosition TFArtikel_Pruefplan::positionAus(int Zeile) const
{
    TPruefplanPosition p = Zeile < m_positionen.size() ? m_positionen.at(Zeile) : TPruefplanPosition{};
    p.KopfSatzNummer = Aktueller_Kopf().SatzNummer;
    // Text that is not a whole number, such as "3x", gives 0.
    p.Anzahl = planText(grd_Positionen, Zeile, PlanAnzahl).trimmed().toInt();
    p.Bezeichnung = planText(grd_Positionen, Zeile, PlanBezeichnung);
    p.Sollmass = planText(grd_Positionen, Zeile, PlanSollmass);
    // the remark keeps its formatting unless its text was changed here
    const QString bemerkung = planText(grd_Positionen, Zeile, PlanBemerkung);
    // The size is tested first, because a new row has no entry in the list to compare with.
    if (Zeile >= m_positionen.size()
        || bemerkung != mv::richtext::rtfToPlainText(m_positionen.at(Zeile).Bemerkung, QStringLiteral("\n")))
        p.Bemerkung = bemerkung;
    return p;
}

// Returns false only if the service could not store the row. No such row, an empty new row and an
// unchanged row all count as success.
bool TFArtikel_Pruefplan::positionSpeichern(int Zeile)
{
    if (Zeile < 0 || Zeile >= grd_Positionen->rowCount())
        return true;
    const TPruefplanPosition p = positionAus(Zeile);
    if (Zeile >= m_positionen.size()) {
        // an empty new position is dropped
        if (p.leer()) {
            // Removing the row moves the current cell; without the flag the handler would call
            // this method again in the middle of the removal.
            m_zeigt = true;
            grd_Positionen->removeRow(Zeile);
            m_zeigt = false;
            return true;
        }
        const TErgebnis<int> nr = m_dienst->Position_Neu(p);
        // The number is read only once the result has proved good. A number of 0 or less is a
        // failure too, and the row then stays in the table with its text.
        if (!_Ergebnis_Zeigen(nr, QStringLiteral("T_dataPruefprotokoll.Position_Neu()")) || *nr <= 0)
            return false;
        // Reloading gives the new row its SatzNummer and position number and adds it to
        // m_positionen; otherwise the next save would insert it a second time.
        positionenLaden();
        return true;
    }
    const TPruefplanPosition& alt = m_positionen.at(Zeile);
    // Comparing first spares a write each time the cursor merely passes through a row.
    if (p.Anzahl == alt.Anzahl && p.Bezeichnung == alt.Bezeichnung && p.Sollmass == alt.Sollmass
        && p.Bemerkung == alt.Bemerkung)
        return true;
    if (!_Ergebnis_Zeigen(m_dienst->Position_Speichern(p), QStringLiteral("T_dataPruefprotokoll.Position_Speichern()")))
        return false;
    // Keeps the list in step with the database, so that the next comparison starts from what was
    // just stored.
    m_positionen[Zeile] = p;
    return true;
}

// Stores the lead-in and closing texts if one of them differs from what kopfZeigen showed. No
// protocol and no change both count as success.
bool TFArtikel_Pruefplan::kopfSpeichern()
{
    TPruefplanKopf k = Aktueller_Kopf();
    if (k.SatzNummer <= 0)
        return true;
    const QString vorspann = mv::richtext::toRtf(re_VORSPANNTEXT->document());
    const QString nachspann = mv::richtext::toRtf(re_NACHSPANNTEXT->document());
    if (vorspann == m_vorspannGezeigt && nachspann == m_nachspannGezeigt)
        return true;
    // An editor without text still produces RTF markup, so a blank text is stored as an empty
    // string.
    k.Vorspanntext = re_VORSPANNTEXT->toPlainText().trimmed().isEmpty() ? QString() : vorspann;
    k.Nachspanntext = re_NACHSPANNTEXT->toPlainText().trimmed().isEmpty() ? QString() : nachspann;
    if (!_Ergebnis_Zeigen(m_dienst->Kopf_Speichern(k), QStringLiteral("T_dataPruefprotokoll.Kopf_Speichern()")))
        return false;
    // The index is valid here: a SatzNummer above 0 can only have come from this row.
    m_koepfe[m_kopfZeile] = k;
    // The stored texts become the new baseline; without this, each further save would write them
    // again.
    m_vorspannGezeigt = vorspann;
    m_nachspannGezeigt = nachspann;
    return true;
}

// Stores the current position row first, then the texts. kopfSpeichern stands on the left of the
// && so that it runs even if the position failed; the result is true only if both succeeded.
bool TFArtikel_Pruefplan::_Speichern()
{
    bool ok = true;
    if (grd_Positionen->currentRow() >= 0)
        ok = positionSpeichern(grd_Positionen->currentRow());
    // a new row the cursor is not on any more was stored when it was left
    return kopfSpeichern() && ok;
}

// Replaces the previous choice; Neues_Pruefprotokoll reads and clears it after its dialog.
void TFArtikel_Pruefplan::_Protokolle_Uebernehmen(const QStringList& Satznummern)
{
    PruefprotokollStringliste = Satznummern;
}

void TFArtikel_Pruefplan::Neues_Pruefprotokoll()
{
    if (m_artikelNr.isEmpty())
        return;
    // The reload at the end would otherwise discard open edits.
    _Speichern();
    auto* liste = new TFPruefprotokoll_Liste2(mv::vcl::Screen::instance().mainForm());
    // Gives the dialog its way back to this form; the choice is read from
    // PruefprotokollStringliste once showModal has returned.
    liste->PArtikel_Pruefplan = this;
    liste->showModal();
    liste->free();
    QList<int> stamm;
    // Entries that are not a number above 0 are passed over: "17", "" and "x" leave just 17.
    for (const QString& s : std::as_const(PruefprotokollStringliste))
        if (const int n = s.trimmed().toInt(); n > 0)
            stamm << n;
    // Emptied at once, so that a later dialog closed without a choice does not assign these
    // protocols again.
    PruefprotokollStringliste.clear();
    if (stamm.isEmpty())
        return;
    _Ergebnis_Zeigen(m_dienst->Protokolle_Zuordnen(m_artikelNr, stamm), QStringLiteral("T_dataPruefprotokoll.Protokolle_Zuordnen()"));
    // Runs after a failed assignment as well, so the table shows what is really stored. The
    // current protocol stays selected.
    koepfeLaden();
}

void TFArtikel_Pruefplan::Pruefprotokoll_Loeschen()
{
    // Saving first turns a position just typed into a stored one, so the choice of question below
    // takes it into account.
    _Speichern();
    const TPruefplanKopf k = Aktueller_Kopf();
    if (k.SatzNummer <= 0)
        return;
    if (m_positionen.isEmpty()) {
        if (!ja(QStringLiteral("Soll das Prüfprotokoll ") + k.Bezeichnung + QStringLiteral(" aus dem Artikel entfernt ")
                + QStringLiteral("werden?")))
            return;
    } else if (!ja(QStringLiteral("Bevor Sie ein Prüfprotokoll löschen können, dürfen keine Prüfpläne zugewiesen "
                                  "sein.\nSollen alle Positionen gelöscht werden?"))) {
        return;
    }
    _Ergebnis_Zeigen(m_dienst->Kopf_Entfernen(k.SatzNummer), QStringLiteral("T_dataPruefprotokoll.Kopf_Entfernen()"));
    // Makes koepfeLaden forget the removed protocol's number; it then selects the first row.
    m_kopfZeile = -1;
    koepfeLaden();
}

void TFArtikel_Pruefplan::Neue_Position()
{
    if (Aktueller_Kopf().SatzNummer <= 0)
        return;
    // Stores or drops a new row the cursor is on, so that the table normally ends with the last
    // stored position again.
    _Speichern();
    // one new row at a time: an unstored one is the one to fill
    int zeile = int(m_positionen.size());
    // With three stored positions the new row gets index 3. If the table already has four rows,
    // the earlier new one could not be stored, and the cursor goes back to it.
    if (grd_Positionen->rowCount() <= zeile) {
        m_zeigt = true;
        grd_Positionen->insertRow(zeile);
        grd_Positionen->setItem(zeile, PlanPos, planZelle(QString(), false));
        for (int s : {PlanAnzahl, PlanBezeichnung, PlanSollmass, PlanBemerkung})
            grd_Positionen->setItem(zeile, s, planZelle(QString(), true));
        m_zeigt = false;
    }
    // Outside the m_zeigt section on purpose of the handler: leaving the previous row runs its
    // usual save.
    grd_Positionen->setCurrentCell(zeile, PlanAnzahl);
    grd_Positionen->setFocus();
}

// Saves before reading again, because the reload overwrites the table.
void TFArtikel_Pruefplan::Positionen_Aktualisieren()
{
    _Speichern();
    positionenLaden();
    seitenTitel();
}

void TFArtikel_Pruefplan::Position_Loeschen()
{
    _Speichern();
    // Read only after saving, which can remove an empty new row or rebuild the table.
    const int zeile = grd_Positionen->currentRow();
    // A row past the list was never stored and has no SatzNummer to delete by.
    if (zeile < 0 || zeile >= m_positionen.size())
        return;
    if (!ja(QStringLiteral("Soll die markierte Prüfprotokoll-Position gelöscht werden?")))
        return;
    _Ergebnis_Zeigen(m_dienst->Position_Loeschen(m_positionen.at(zeile).SatzNummer), QStringLiteral("T_dataPruefprotokoll.Position_Loeschen()"));
    // Reads from the protocols down; called without a number, it returns to the current one.
    koepfeLaden();
}

// Does not save first, as the rows are to go anyway. Only stored positions count for the check,
// and only the positions are read again, so unsaved lead-in and closing texts stay in their
// editors.
void TFArtikel_Pruefplan::Positionen_Komplett_Loeschen()
{
    const int kopf = Aktueller_Kopf().SatzNummer;
    if (kopf <= 0 || m_positionen.isEmpty())
        return;
    if (!ja(QStringLiteral("Möchten Sie den Prüfplan komplett löschen?")))
        return;
    _Ergebnis_Zeigen(m_dienst->Positionen_Loeschen(kopf), QStringLiteral("T_dataPruefprotokoll.Positionen_Loeschen()"));
    positionenLaden();
}

void TFArtikel_Pruefplan::Drucken_Umschalten()
{
    // The copy predates the save, but only its SatzNummer is used, and saving does not change
    // that.
    const TPruefplanKopf k = Aktueller_Kopf();
    if (k.SatzNummer <= 0)
        return;
    _Speichern();
    // Reloads only if the switch succeeded, and passes the number so that the same protocol stays
    // selected.
    if (_Ergebnis_Zeigen(m_dienst->Kopf_Drucken_Umschalten(k.SatzNummer), QStringLiteral("T_dataPruefprotokoll.Kopf_Drucken_Umschalten()")))
        koepfeLaden(k.SatzNummer);
}

bool TFArtikel_Pruefplan::eventFilter(QObject* o, QEvent* e)
{
    if (o == grd_Positionen && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Only the Ctrl bit is tested, so Ctrl+Shift+F5 works as well, while F5 alone goes on to
        // the table.
        if (k->key() == Qt::Key_F5 && (k->modifiers() & Qt::ControlModifier)) {
            mv::vcl::guarded([this] { Positionen_Aktualisieren(); });
            // Ends the handling here; the table does not receive the key.
            return true;
        }
    }
    return TFQuorForm_MV::eventFilter(o, e);
}
