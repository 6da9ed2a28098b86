// The commands of the archive window's document tree: checking out the
// marked or focused documents, the index data, copying, moving and
// invalidating documents by reorganisation orders for the archive server,
// marking and exporting drawings, registering documents at the article, and
// the tree menu with its state. Moving, pasting, invalidating and exporting
// follow the user's rights on their menu entries.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include "core/forms/ergebnisanzeige.h"
#include "core/services/dateihilfen.h"
#include "core/services/steuerelemente.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/dokexport.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/daten/tdmshell.h"
#include "documents/shell/shellergebnis.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// Tells document rows from the group, class and position rows of the tree. Both type names count
// as documents and the comparison is case-sensitive. _Zeichnungen_Markieren does not use this
// test: it takes "GRUPPE_DOKUMENT" alone.
bool bfIstDokument(const TDMSBaumZeile& z)
{
    return z.TYP == QLatin1String("GLOBAL_DOKUMENT") || z.TYP == QLatin1String("GRUPPE_DOKUMENT");
}

// Translates a column name into the text of the matching row field. The name is trimmed and
// upper-cased first, so " nummer " finds NUMMER, and some fields answer to two names. An unknown
// name gives an empty string instead of an error, which keeps one value per row in
// _Markierte_Werte.
QString bfSpalte(const TDMSBaumZeile& z, const QString& spalte)
{
    const QString s = spalte.trimmed().toUpper();
    if (s == QLatin1String("NUMMER"))
        return QString::number(z.NUMMER);
    if (s == QLatin1String("OBJEKT") || s == QLatin1String("NAME"))
        return z.NAME;
    if (s == QLatin1String("OBJEKT-TYP") || s == QLatin1String("TYP"))
        return z.TYP;
    if (s == QLatin1String("NUMMER_INTERN"))
        return QString::number(z.NUMMER_INTERN);
    if (s == QLatin1String("DMS_GRUPPEN_NR"))
        return QString::number(z.DMS_GRUPPEN_NR);
    return QString();
}

// the row numbers (stored under `rolle`) of the ticked nodes below the item, in tree order
void bfMarkierteSammeln(const QStandardItem* item, int rolle, QList<int>& intern)
{
    // Each node is looked at before its children, so the numbers come out from top to bottom as
    // the tree shows them.
    for (int i = 0; i < item->rowCount(); ++i) {
        const QStandardItem* kind = item->child(i);
        if (!kind)
            continue;
        // Partially checked nodes do not count as marked, only those with a full tick.
        if (kind->isCheckable() && kind->checkState() == Qt::Checked)
            intern << kind->data(rolle).toInt();
        // The descent does not depend on the node's own state, so a ticked document below an
        // unticked group is found as well.
        bfMarkierteSammeln(kind, rolle, intern);
    }
}

// Clears the ticks of the whole subtree, partial ones included.
void bfUnmarkieren(QStandardItem* item)
{
    for (int i = 0; i < item->rowCount(); ++i)
        if (QStandardItem* kind = item->child(i)) {
            // Nodes without a check box are left alone: storing a check state in them would make
            // the view draw a box there.
            if (kind->isCheckable() && kind->checkState() != Qt::Unchecked)
                kind->setCheckState(Qt::Unchecked);
            bfUnmarkieren(kind);
        }
}

// Trims the folder name and cuts trailing separators of both kinds, so that a separator and a
// subfolder can be appended: "/data/export//" becomes "/data/export". A lone "/" stays, because
// the loop stops at one character.
QString bfOhneTrenner(QString ordner)
{
    ordner = ordner.trimmed();
    while (ordner.size() > 1 && (ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\'))))
        ordner.chop(1);
    return ordner;
}

} // namespace

// Finds the loaded row with this internal number by a linear search; the result is null if no tree
// is loaded or the number is unknown. The pointer leads into m_baum->Tree and holds only as long
// as that list is neither reloaded nor changed.
const TDMSBaumZeile* TFDMS_DokuArchiv::zeile(int NummerIntern) const
{
    if (m_baum)
        for (const TDMSBaumZeile& z : m_baum->Tree)
            if (z.NUMMER_INTERN == NummerIntern)
                return &z;
    return nullptr;
}

// The ticks live in the tree model, the data in m_baum: the internal numbers are gathered from the
// model and then looked up one by one with zeile(). A number without a row is dropped, so the list
// can be shorter than _Anzahl_Markiert(). Use the pointers at once and do not keep them across a
// reload.
QList<const TDMSBaumZeile*> TFDMS_DokuArchiv::markierteZeilen() const
{
    QList<int> intern;
    bfMarkierteSammeln(m_modell->invisibleRootItem(), RolleIntern, intern);
    QList<const TDMSBaumZeile*> zeilen;
    for (const int n : std::as_const(intern))
        if (const TDMSBaumZeile* z = zeile(n))
            zeilen << z;
    return zeilen;
}

// Counts ticks of every kind of row in the model, groups and classes included, without looking up
// their data. A result above 0 therefore does not mean that _Markierte_Dokumente() returns
// something: one ticked group gives 1 here and an empty list there.
int TFDMS_DokuArchiv::_Anzahl_Markiert() const
{
    QList<int> intern;
    bfMarkierteSammeln(m_modell->invisibleRootItem(), RolleIntern, intern);
    return int(intern.size());
}

// Returns one entry per marked row in tree order, duplicates included. Rows that are not documents
// are in the list too; their NUMMER is then not a document number.
QStringList TFDMS_DokuArchiv::_Markierte_Werte(const QString& Spalte) const
{
    QStringList werte;
    for (const TDMSBaumZeile* z : markierteZeilen())
        werte << bfSpalte(*z, Spalte);
    return werte;
}

// Returns the numbers of the marked documents in tree order, each once. Ticks on document 17, on a
// group with number 4 and on document 17 at a second place give just 17. Check-out, clipboard and
// status change rely on this so that no document is handled twice.
QList<int> TFDMS_DokuArchiv::_Markierte_Dokumente() const
{
    // group, class and position rows hold other numbers in "Nummer"
    QList<int> nummern;
    for (const TDMSBaumZeile* z : markierteZeilen())
        if (bfIstDokument(*z) && z->NUMMER != -1 && !nummern.contains(z->NUMMER))
            nummern << z->NUMMER;
    return nummern;
}

void TFDMS_DokuArchiv::_Markierung_Aufheben()
{
    bfUnmarkieren(m_modell->invisibleRootItem());
    tv_Dokumente->viewport()->update();
}

// Sets or clears the tick of the node with this internal number and returns false if the model has
// no such node.
bool TFDMS_DokuArchiv::_Knoten_Markieren(int NummerIntern, bool An)
{
    // The search compares the value stored under RolleIntern, not the shown text. It starts at the
    // first top-level row, goes down into the children and ends at the first hit.
    const QModelIndexList treffer = m_modell->match(m_modell->index(0, 0), RolleIntern, NummerIntern, 1,
                                                    Qt::MatchExactly | Qt::MatchRecursive);
    if (treffer.isEmpty())
        return false;
    m_modell->itemFromIndex(treffer.first())->setCheckState(An ? Qt::Checked : Qt::Unchecked);
    return true;
}

// Checks documents out for reading or writing and hands Verb on to the check-out. Without any tick
// the focused document is taken, otherwise the ticked ones and not the focused one. If the ticks
// sit on groups alone, no document is opened, but the ticks are still cleared.
void TFDMS_DokuArchiv::_Dokumente_Oeffnen(bool Schreiben, int Verb)
{
    if (!DM_DMS)
        return;
    const QString routine = QStringLiteral("TFDMS_DokuArchiv._Dokumente_Oeffnen");
    // a copy already in the check-out folder is overwritten only after the user's yes
    const auto auschecken = [&](int nr, TCheckOutData& d) {
        return _Ergebnis_Zeigen(
            _Mit_Rueckfrage([&](bool ja) { return DM_DMS->_Dokument_Auschecken(Schreiben, nr, true, Verb, d, ja); },
                            routine),
            routine);
    };
    // Remembers whether at least one check-out succeeded; the lists further down are reread only
    // then.
    bool ausgecheckt = false;
    if (_Anzahl_Markiert() == 0) {
        const int nr = aktuellesDokument();
        // A number of 0 or less means that no document has the focus. The check-out folder is
        // tested before the document is touched, and a failed test ends the command after its
        // message.
        if (nr <= 0
            || !_Ergebnis_Zeigen(DM_DMS->_CheckOut_Verzeichnis_Pruefen(),
                                 QStringLiteral("TFDMS_DokuArchiv._Dokumente_Oeffnen")))
            return;
        TCheckOutData d;
        ausgecheckt = auschecken(nr, d);
        // The result of the program start is separate from that of the check-out and is shown in
        // both cases.
        _Shell_Ergebnis_Zeigen(d.Gestartet);
    } else {
        for (const int nr : _Markierte_Dokumente()) {
            TCheckOutData d;
            // The call has to stand left of the "||". With the operands swapped, the first success
            // would short-circuit the expression and the remaining documents would not be checked
            // out.
            ausgecheckt = auschecken(nr, d) || ausgecheckt;
            _Shell_Ergebnis_Zeigen(d.Gestartet);
        }
        _Markierung_Aufheben();
    }
    // The order matters: first the check-out list is read again, then the views are filled from
    // it, and last the local folder is listed anew.
    if (ausgecheckt) {
        _Ergebnis_Zeigen(DM_DMS->_CheckOut_Liste_Lesen(), routine);
        DM_DMS->_CheckOut_Listen_Aktualisieren();
        _Lokales_Verzeichnis_Anzeigen(edt_LokalOrdner->text());
    }
}

// Lets the user edit the index data of the focused document and writes the result as a re-index
// file. The ticks play no part here. Cancelling the editing leaves everything as it was.
void TFDMS_DokuArchiv::_Indexierung_Bearbeiten()
{
    if (!DM_DMS)
        return;
    const int nr = aktuellesDokument();
    if (nr <= 0) {
        messageDlg(QStringLiteral("Bitte wählen Sie ein Dokument, um dessen Eigenschaften und Indexierung zu ändern."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The module hands the data back through this raw pointer, and this method has to free it.
    TDMSIndexDaten* gelesen = nullptr;
    const TErgebnis<bool> da = DM_DMS->_Lese_DokumentenIndexierung(nr, gelesen);
    _Ergebnis_Zeigen(da, QStringLiteral("_Lese_DokumentenIndexierung"));
    if (!da.wertOder(false) || !gelesen) {
        // The object may exist even though reading failed, so it is deleted here; deleting a null
        // pointer does nothing.
        delete gelesen;
        return;
    }
    // From here on the smart pointer frees the data on each way out, including the return after a
    // cancelled dialog.
    std::unique_ptr<TDMSIndexDaten> daten(gelesen);
    // Set before the editing, so that both the dialog and the file writer get the data marked as a
    // re-index.
    daten->ReIndex = true;
    if (!DM_DMS->indexieren(*daten))
        return;
    const QString routine = QStringLiteral("TFDMS_DokuArchiv._Indexierung_Bearbeiten");
    _Ergebnis_Zeigen(DM_DMS->_ReIndex_Datei_Schreiben(*daten), routine);
}

// Puts the marked documents into the module's own clipboard, not that of the system. Modus 1
// stands for copying and 2 for moving; _Status_Setzen uses the same clipboard with 3 and 4.
// Nothing happens to the documents until _Einfuegen writes the order.
void TFDMS_DokuArchiv::_In_Zwischenablage(int Modus)
{
    // Only moving needs a right. It is tested here again because Ctrl+X works without the menu,
    // whose entries are brought up to date just before it opens.
    if (!DM_DMS || (Modus == 2 && !_Komponente_Erlaubt(mi_Verschieben)))
        return;
    DM_DMS->ZwischenablageModus = Modus;
    DM_DMS->ZwischenablageGueltig = true;
    // The new selection replaces the old one. If only groups are ticked, the clipboard is empty
    // afterwards.
    DM_DMS->Zwischenablage.clear();
    for (const int nr : _Markierte_Dokumente())
        DM_DMS->Zwischenablage << QString::number(nr);
    // The ticks can go only now, since the loop above reads the numbers from them.
    _Markierung_Aufheben();
}

// Writes the clipboard as a reorganisation order for the target group. The tree is not changed
// here. A target of 0 or less means that there is no group to paste into, and the command ends
// silently.
void TFDMS_DokuArchiv::_Einfuegen()
{
    if (!DM_DMS || m_zielGruppe <= 0 || !_Komponente_Erlaubt(mi_Einfuegen))
        return;
    const QString routine = QStringLiteral("TFDMS_DokuArchiv._Einfuegen");
    // The order file is written only if the clipboard passes the check for this target group;
    // otherwise the user sees the result of the check and nothing is written.
    if (_Ergebnis_Zeigen(DM_DMS->_Zwischenablage_Pruefen(m_zielGruppe, true), routine))
        _Ergebnis_Zeigen(DM_DMS->_Reorg_Datei_Schreiben(), routine);
}

// Marks the ticked documents as invalid or valid again. It takes the same way as a paste, through
// the clipboard and an order file, so a copy or move still waiting in the clipboard is replaced.
void TFDMS_DokuArchiv::_Status_Setzen(bool Ungueltig)
{
    // The right is tested on the entry that fits the direction: setting invalid and setting valid
    // can be allowed separately.
    if (!DM_DMS || _Anzahl_Markiert() == 0 || !_Komponente_Erlaubt(Ungueltig ? mi_Ungueltig : mi_Gueltig))
        return;
    const QString frage = Ungueltig ? QStringLiteral("Möchten Sie die gewählten Dokumente auf \"Ungültig\" setzen "
                                                     "(Löschmarke setzen)?")
                                    : QStringLiteral("Möchten Sie die gewählten Dokumente auf \"Gültig\" setzen "
                                                     "(Löschmarke zurücksetzen)?");
    // Two questions in a row; the second comes only after a yes to the first. A no to either
    // returns before clipboard and ticks are touched.
    if (messageDlg(frage, MsgType::Warning, mv::vcl::mbYesNo) != mv::vcl::mrYes
        || messageDlg(QStringLiteral("Bitte bestätigen Sie nochmal den Vorgang. Möchten Sie fortsetzen?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // The mode tells the order what to do: true gives 3 (set the deletion mark), false gives 4
    // (take it back).
    DM_DMS->ZwischenablageModus = Ungueltig ? 3 : 4;
    DM_DMS->ZwischenablageGueltig = true;
    DM_DMS->Zwischenablage.clear();
    for (const int nr : _Markierte_Dokumente())
        DM_DMS->Zwischenablage << QString::number(nr);
    _Markierung_Aufheben();
    const QString routine = QStringLiteral("TFDMS_DokuArchiv._Status_Setzen");
    // a marking that is not valid is passed over without a word
    if (DM_DMS->_Zwischenablage_Pruefen(m_gruppe, false))
        _Ergebnis_Zeigen(DM_DMS->_Reorg_Datei_Schreiben(), routine);
}

// Replaces the current ticks by ticks on the group documents whose file extension is on the export
// list. If the list cannot be read, it counts as empty: the old ticks are gone and no new ones are
// set.
void TFDMS_DokuArchiv::_Zeichnungen_Markieren()
{
    if (!DM_DMS || !m_baum)
        return;
    const TErgebnis<QString> liste = DM_DMS->_Lese_Extension_List_Export();
    _Ergebnis_Zeigen(liste, QStringLiteral("_Lese_Extension_List_Export"));
    QStringList endungen;
    // The list holds one extension per line. Blank lines are dropped and the rest is trimmed and
    // upper-cased for the comparison below.
    for (const QString& e : (liste ? *liste : QString()).split(QLatin1Char('\n')))
        if (!e.trimmed().isEmpty())
            endungen << e.trimmed().toUpper();
    // Without this, documents ticked by hand would stay marked and be exported along with the
    // drawings.
    _Markierung_Aufheben();
    for (const TDMSBaumZeile& z : std::as_const(m_baum->Tree)) {
        if (z.TYP != QLatin1String("GRUPPE_DOKUMENT"))
            continue;
        // The suffix is the part after the last dot, without the dot itself: "plan.v2.dwg" gives
        // "dwg" and is looked up as ".DWG". The list entries therefore have to begin with a dot.
        // Names without an extension are never marked.
        const QString suffix = QFileInfo(z.NAME.trimmed()).suffix();
        if (!suffix.isEmpty() && endungen.contains(QLatin1Char('.') + suffix.toUpper()))
            _Knoten_Markieren(z.NUMMER_INTERN, true);
    }
    tv_Dokumente->viewport()->update();
}

// The common end of all export commands: checks the target, asks if wanted, runs the export,
// reports its outcome and opens the target folder. Nummerieren decides what happens to a file name
// already taken at the target: true numbers the new file, false skips it. A missing target folder
// or an empty marking ends the method without a message, so callers that want one must test
// beforehand.
void TFDMS_DokuArchiv::_Dokumente_Exportieren(const QString& Ziel, bool Bestaetigen, bool Nummerieren, bool GruppenOrdner)
{
    const QString ziel = bfOhneTrenner(Ziel);
    if (!DM_DMS || ziel.isEmpty() || !QFileInfo(mv::win::localPath(ziel)).isDir())
        return;
    const int anzahl = _Anzahl_Markiert();
    if (anzahl == 0)
        return;
    if (Bestaetigen
        && messageDlg(anzahl == 1 ? QStringLiteral("Möchten Sie das ausgewählte Dokument exportieren?")
                                  : QStringLiteral("Möchten Sie die ausgewählten Dokumente exportieren?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    // The rows are copied, since markierteZeilen() returns pointers into the loaded tree. The
    // export then does not depend on that tree staying as it is.
    QList<TDMSBaumZeile> zeilen;
    for (const TDMSBaumZeile* z : markierteZeilen())
        zeilen << *z;
    // The leading "::" is needed: without it the name would mean this member function, which hides
    // the free function of the same name.
    const TDMSExportErgebnis e =
        ::_Dokumente_Exportieren(*DM_DMS, zeilen, ziel,
                                 Nummerieren ? TDMSExportKonflikt::Nummerieren : TDMSExportKonflikt::Ueberspringen,
                                 GruppenOrdner);
    // A folder that could not be created ends the export as a whole, so the lists of single files
    // are not shown in this case.
    if (!e.OrdnerFehlt.isEmpty()) {
        messageDlg(QStringLiteral("Das Exportverzeichnis \"") + e.OrdnerFehlt
                       + QStringLiteral("\" konnte nicht erstellt werden. Der Export wird abgebrochen."),
                   MsgType::Error, mv::vcl::mbOK);
    } else {
        // The three lists are independent of each other, so one export can bring up several
        // messages. The count comes last and is shown even if it is 0.
        const auto liste = [](const QStringList& l) { return l.join(QStringLiteral("\r\n")); };
        if (!e.Fehler.isEmpty())
            messageDlg(QStringLiteral("Folgende Dateien konnten aufgrund von Fehlern nicht exportiert werden:\r\n\r\n")
                           + liste(e.Fehler),
                       MsgType::Error, mv::vcl::mbOK);
        if (!e.Fehlend.isEmpty())
            messageDlg(QStringLiteral("Folgende Dateien waren für den Export nicht vorhanden:\r\n\r\n") + liste(e.Fehlend),
                       MsgType::Warning, mv::vcl::mbOK);
        if (!e.Vorhanden.isEmpty())
            messageDlg(QStringLiteral("Folgende Dateien sind im Zielverzeichnis vorhanden und wurden nicht erneut "
                                      "exportiert:\r\n\r\n")
                           + liste(e.Vorhanden),
                       MsgType::Warning, mv::vcl::mbOK);
        messageDlg(QStringLiteral("Es wurden ") + QString::number(e.Anzahl) + QStringLiteral(" Dokument(e) exportiert."),
                   MsgType::Information, mv::vcl::mbOK);
        if (dm_Shell)
            _Shell_Ergebnis_Zeigen(
                dm_Shell->_Datei_Ausfuehren(1, mv::win::localPath(ziel), QString(), QString(), 1));
    }
    // The ticks are cleared after an aborted export too. The button is refreshed because the
    // export may have created the group's drawing folder.
    _Markierung_Aufheben();
    zeichnungsknopfAktualisieren();
}

// Exports into the user's own folder without asking; files with a name already taken are numbered.
void TFDMS_DokuArchiv::_Export_Persoenlich()
{
    if (!DM_DMS || !_Komponente_Erlaubt(mi_Export_Persoenlich))
        return;
    const QString ordner = DM_DMS->_Get_DMS_Export_Verzeichnis();
    // The folder has to exist before the export starts, because _Dokumente_Exportieren returns
    // silently for a missing one and the user would not learn why nothing happened.
    if (!TDM_DMS::_Verzeichnis_Sicherstellen(ordner)) {
        messageDlg(QStringLiteral("Das Export-Verzeichnis konnte nicht erstellt werden:\r\n\r\n") + ordner
                       + QStringLiteral("\r\n\r\nDer Export wird abgebrochen."),
                   MsgType::Error, mv::vcl::mbOK);
        return;
    }
    _Dokumente_Exportieren(ordner, false, true, false);
}

// Exports into a folder the user picks. Cancelling the selection leaves the remembered folder and
// the menu text as they were.
void TFDMS_DokuArchiv::_Export_Nach()
{
    if (!DM_DMS || !_Komponente_Erlaubt(mi_Export_Nach))
        return;
    // The selection starts at the folder used last, or at the personal export folder if none is
    // remembered. The same variable takes the user's choice.
    QString ordner = DM_DMS->LastExportFolder.trimmed().isEmpty() ? DM_DMS->_Get_DMS_Export_Verzeichnis()
                                                                  : DM_DMS->LastExportFolder;
    if (!_Verzeichnis_Auswaehlen(QStringLiteral("Geben Sie das gewünschte Verzeichnis für den Export der Dokumente aus:"),
                                 QString(), ordner, false, false, true))
        return;
    DM_DMS->LastExportFolder = ordner;
    // The text of this entry is set here and not in _Menue_Aktualisieren, so it shows a folder
    // only after one has been chosen.
    mi_Export_Nach->setText(QStringLiteral("Exportieren nach ...   (") + ordner + QLatin1Char(')'));
    _Dokumente_Exportieren(ordner, false, true, false);
}

// Unlike the other two export commands this one asks first, skips files that are already there and
// sorts the documents into group folders.
void TFDMS_DokuArchiv::_Export_Zeichnungsarchiv()
{
    if (!DM_DMS || !_Komponente_Erlaubt(mi_Export_Zeichnungsarchiv))
        return;
    _Dokumente_Exportieren(DM_DMS->DrawingArchiveFolder, true, false, true);
}

// Marks the drawings and exports them in one go. The right is tested before the marking, so a user
// without it keeps the present ticks.
void TFDMS_DokuArchiv::_Zeichnungen_Exportieren()
{
    if (!_Komponente_Erlaubt(mi_Export_Zeichnungsarchiv))
        return;
    _Zeichnungen_Markieren();
    _Export_Zeichnungsarchiv();
}

// Registers the marked documents at the window's current article. In contrast to the export
// commands, the ticks stay set afterwards.
void TFDMS_DokuArchiv::_Zeichnungen_Registrieren()
{
    if (!DM_DMS)
        return;
    if (m_artikel.isEmpty()) {
        messageDlg(QStringLiteral("Es liegt kein Artikel vor zu dem Sie Dokumente aus dem DMS registrieren können:"
                                  "\r\n\r\nArtikel: \"")
                       + m_artikel + QLatin1Char('"'),
                   MsgType::Confirmation, mv::vcl::mbOK);
        return;
    }
    const int anzahl = _Anzahl_Markiert();
    if (anzahl == 0)
        return;
    if (messageDlg((anzahl == 1 ? QStringLiteral("Möchten Sie das ausgewählte Dokument zum Artikel \"")
                                : QStringLiteral("Möchten Sie die ausgewählten Dokumente zum Artikel \""))
                       + m_artikel + QStringLiteral("\" registrieren?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    QStringList nummern, namen;
    for (const TDMSBaumZeile* z : markierteZeilen())
        if (bfIstDokument(*z)) {
            // Number and name are appended together, because the two lists are passed as separate
            // texts and belong together line by line: "12\n15" goes with "a.dwg\nb.dwg".
            nummern << QString::number(z->NUMMER);
            namen << z->NAME;
        }
    _Ergebnis_Zeigen(DM_DMS->_DMS_Dokumente_IU(nummern.join(QLatin1Char('\n')), namen.join(QLatin1Char('\n')),
                                               QStringLiteral("Artikel"), m_artikel),
                     QStringLiteral("DM_DMS._DMS_Dokumente_IU()"));
}

// Builds the path of the current group's folder in the drawing archive: "/data/zeichnungen/" and
// group 42 give "/data/zeichnungen/42". The result is empty without a loaded tree or a configured
// archive folder. Whether the folder exists is left to the callers.
QString TFDMS_DokuArchiv::_Zeichnungsordner() const
{
    if (!DM_DMS || !m_baum || m_baum->Tree.isEmpty() || DM_DMS->DrawingArchiveFolder.trimmed().isEmpty())
        return QString();
    return bfOhneTrenner(DM_DMS->DrawingArchiveFolder) + QLatin1Char('/') + QString::number(m_gruppe);
}

// The button is enabled only if the group's folder exists on disk, so this must run again whenever
// the group changes or an export may have created the folder.
void TFDMS_DokuArchiv::zeichnungsknopfAktualisieren()
{
    const QString ordner = _Zeichnungsordner();
    btn_Zeichnungsordner->setEnabled(!ordner.isEmpty() && QFileInfo(mv::win::localPath(ordner)).isDir());
}

void TFDMS_DokuArchiv::_Zeichnungsordner_Oeffnen()
{
    // The folder is tested once more, since it may have disappeared after the button was enabled.
    const QString ordner = _Zeichnungsordner();
    if (!ordner.isEmpty() && QFileInfo(mv::win::localPath(ordner)).isDir() && dm_Shell)
        _Shell_Ergebnis_Zeigen(dm_Shell->_Datei_Ausfuehren(1, mv::win::localPath(ordner), QString(), QString(), 1));
}

// Brings the menu entries in line with ticks, focus, rights and clipboard. It runs just before a
// menu opens; in between, the states can be out of date, which is why the commands test their
// conditions themselves.
void TFDMS_DokuArchiv::_Menue_Aktualisieren()
{
    const bool markiert = _Anzahl_Markiert() > 0;
    const TDMSBaumZeile* z = aktuelleZeile();
    // The version overview depends on the focused row, not on the ticks.
    mi_Versionen->setEnabled(z && bfIstDokument(*z));
    // setChecked() does not emit triggered(), so bringing the two check marks up to date starts
    // neither a regrouping nor a reload.
    mi_Gruppierung->setChecked(m_nachKlassen);
    mi_Geloeschte->setChecked(m_mitGeloeschten);
    mi_Kopieren->setEnabled(markiert);
    mi_Markierung_Aufheben->setEnabled(markiert);
    mi_Verschieben->setEnabled(markiert && _Komponente_Erlaubt(mi_Verschieben));
    mi_Ungueltig->setEnabled(markiert && _Komponente_Erlaubt(mi_Ungueltig));
    mi_Gueltig->setEnabled(_Komponente_Erlaubt(mi_Gueltig));
    for (QAction* a : {mi_Export_Persoenlich, mi_Export_Nach, mi_Export_Zeichnungsarchiv})
        a->setEnabled(markiert && _Komponente_Erlaubt(a));
    const int imClipboard = DM_DMS ? DM_DMS->_Zwischenablage_Anzahl() : 0;
    mi_Einfuegen->setEnabled(imClipboard > 0 && _Komponente_Erlaubt(mi_Einfuegen));
    // The text shows the content of the clipboard: 0 gives "Einfügen", 1 gives "Einfügen  (1
    // Dokument)", 3 gives "Einfügen  (3 Dokumente)".
    mi_Einfuegen->setText(imClipboard == 0 ? QStringLiteral("Einfügen")
                                           : QStringLiteral("Einfügen  (") + QString::number(imClipboard)
                                                 + (imClipboard == 1 ? QStringLiteral(" Dokument)")
                                                                     : QStringLiteral(" Dokumente)")));
    if (DM_DMS) {
        mi_Export_Persoenlich->setText(QStringLiteral("Exportieren in persönlichem Ordner:   (")
                                       + DM_DMS->_Get_DMS_Export_Verzeichnis() + QLatin1Char(')'));
        mi_Export_Zeichnungsarchiv->setText(QStringLiteral("Exportieren in Zeichnungsarchiv:   (")
                                            + DM_DMS->DrawingArchiveFolder + QLatin1Char(')'));
    }
    mi_Registrieren->setText(m_artikel.isEmpty() ? QStringLiteral("Registrieren (Artikelstamm-Zeichnungen)")
                                                 : QStringLiteral("Registrieren (Artikel: ") + m_artikel
                                                       + QLatin1Char(')'));
    // Registering needs three things at once: a group of type 1, an article and at least one tick.
    mi_Registrieren->setEnabled(m_gruppenTyp == 1 && !m_artikel.isEmpty() && markiert);
}

// Creates the actions, both menus and their connections. The tree and the two buttons used here
// must already exist. Rights are not looked at here but in _Menue_Aktualisieren and in the
// commands.
void TFDMS_DokuArchiv::befehleAnlegen()
{
    // Creates one menu entry with its object name and, if given, its shortcut and command.
    // Commands that need arguments pass nullptr for the routine and are connected separately.
    const auto aktion = [this](QMenu* menue, const char* name, const QString& text, void (TFDMS_DokuArchiv::*routine)(),
                               const QKeySequence& taste = QKeySequence()) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        if (!taste.isEmpty()) {
            a->setShortcut(taste);
            // The shortcut works only while the tree or one of its children has the focus, and for
            // that the action must also be added to the tree. Ctrl+C in an edit line thus still
            // copies text.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            tv_Dokumente->addAction(a);
        }
        if (routine)
            connect(a, &QAction::triggered, this,
                    [this, routine] { mv::vcl::guarded([this, routine] { (this->*routine)(); }); });
        menue->addAction(a);
        return a;
    };
    pm_Dokumente = new QMenu(this);
    pm_Dokumente->setObjectName(QStringLiteral("pm_Dokumente"));
    mi_Lesen = aktion(pm_Dokumente, "mi_Lesen", QStringLiteral("Lesen"), &TFDMS_DokuArchiv::_Dokument_Lesen);
    mi_Bearbeiten = aktion(pm_Dokumente, "mi_Bearbeiten", QStringLiteral("Bearbeiten"),
                           &TFDMS_DokuArchiv::_Dokument_Bearbeiten, QKeySequence(Qt::Key_F2));
    mi_Drucken = aktion(pm_Dokumente, "mi_Drucken", QStringLiteral("Drucken (Standard-Drucker)"),
                        &TFDMS_DokuArchiv::_Dokument_Drucken);
    QMenu* reservieren = pm_Dokumente->addMenu(QStringLiteral("Reservieren"));
    // Reserving uses verb 0, whereas a double click on the tree passes 1.
    mi_Reservieren_Lesen = aktion(reservieren, "mi_Reservieren_Lesen", QStringLiteral("Lesen"), nullptr);
    connect(mi_Reservieren_Lesen, &QAction::triggered, this,
            [this] { mv::vcl::guarded([this] { _Dokumente_Oeffnen(false, 0); }); });
    mi_Reservieren_Bearbeiten = aktion(reservieren, "mi_Reservieren_Bearbeiten", QStringLiteral("Bearbeiten"), nullptr);
    connect(mi_Reservieren_Bearbeiten, &QAction::triggered, this,
            [this] { mv::vcl::guarded([this] { _Dokumente_Oeffnen(true, 0); }); });
    pm_Dokumente->addSeparator();
    QMenu* ansicht = pm_Dokumente->addMenu(QStringLiteral("Ansicht"));
    mi_Aktualisieren = aktion(ansicht, "mi_Aktualisieren", QStringLiteral("Aktualisieren"),
                              &TFDMS_DokuArchiv::_Aktualisieren, QKeySequence(Qt::Key_F5));
    mi_Gruppierung = aktion(ansicht, "mi_Gruppierung", QStringLiteral("Gruppierung nach Dokumentenklassen"), nullptr);
    mi_Gruppierung->setCheckable(true);
    // The entry only hands its new state to the button, so that menu and button share one way of
    // switching the grouping.
    connect(mi_Gruppierung, &QAction::triggered, btn_Gruppierung, &QPushButton::setChecked);
    mi_Versionen = aktion(ansicht, "mi_Versionen", QStringLiteral("Versionen - Übersicht"),
                          &TFDMS_DokuArchiv::_Versionen_Anzeigen, QKeySequence(Qt::ALT | Qt::Key_V));
    mi_Geloeschte = aktion(ansicht, "mi_Geloeschte", QStringLiteral("Gelöschte Dokumente anzeigen"), nullptr);
    mi_Geloeschte->setCheckable(true);
    connect(mi_Geloeschte, &QAction::triggered, this, [this](bool an) {
        // The flag has to be set before the reload, so that the reload already finds the new
        // value.
        m_mitGeloeschten = an;
        mv::vcl::guarded([this] { _Aktualisieren(); });
    });
    pm_Dokumente->addSeparator();
    mi_Zeichnungen_Markieren = aktion(pm_Dokumente, "mi_Zeichnungen_Markieren",
                                      QStringLiteral("Alle Zeichnungen markieren (Extension)"),
                                      &TFDMS_DokuArchiv::_Zeichnungen_Markieren, QKeySequence(Qt::ALT | Qt::Key_Z));
    mi_Markierung_Aufheben = aktion(pm_Dokumente, "mi_Markierung_Aufheben", QStringLiteral("Markierung aufheben"),
                                    &TFDMS_DokuArchiv::_Markierung_Aufheben);
    pm_Dokumente->addSeparator();
    mi_Kopieren = aktion(pm_Dokumente, "mi_Kopieren", QStringLiteral("Kopieren"), nullptr, QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(mi_Kopieren, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _In_Zwischenablage(1); }); });
    mi_Verschieben =
        aktion(pm_Dokumente, "mi_Verschieben", QStringLiteral("Verschieben"), nullptr, QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(mi_Verschieben, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _In_Zwischenablage(2); }); });
    mi_Einfuegen = aktion(pm_Dokumente, "mi_Einfuegen", QStringLiteral("Einfügen"), &TFDMS_DokuArchiv::_Einfuegen,
                          QKeySequence(Qt::CTRL | Qt::Key_V));
    pm_Dokumente->addSeparator();
    mi_Export_Persoenlich = aktion(pm_Dokumente, "mi_Export_Persoenlich", QStringLiteral("Exportieren (Persönlicher Ordner)"),
                                   &TFDMS_DokuArchiv::_Export_Persoenlich, QKeySequence(Qt::CTRL | Qt::Key_P));
    mi_Export_Persoenlich->setToolTip(QStringLiteral("Exportiert die ausgewählten Dokumente in den persönlichen Ordner."));
    mi_Export_Nach = aktion(pm_Dokumente, "mi_Export_Nach", QStringLiteral("Exportieren nach ..."),
                            &TFDMS_DokuArchiv::_Export_Nach);
    mi_Export_Nach->setToolTip(QStringLiteral("Exportiert die ausgewählten Dokument in ein Zielverzeichnis."));
    mi_Export_Zeichnungsarchiv = aktion(pm_Dokumente, "mi_Export_Zeichnungsarchiv",
                                        QStringLiteral("Exportieren (Zeichnungsarchiv)"),
                                        &TFDMS_DokuArchiv::_Export_Zeichnungsarchiv, QKeySequence(Qt::CTRL | Qt::Key_Z));
    mi_Export_Zeichnungsarchiv->setToolTip(QStringLiteral("Exportiert die ausgewählten Dokumente in das Zeichnungsarchiv."));
    pm_Dokumente->addSeparator();
    mi_Registrieren = aktion(pm_Dokumente, "mi_Registrieren", QStringLiteral("Registrieren (Artikelstamm-Zeichnungen)"),
                             &TFDMS_DokuArchiv::_Zeichnungen_Registrieren);
    QMenu* status = pm_Dokumente->addMenu(QStringLiteral("Status setzen (Ungültig / Gültig)"));
    mi_Ungueltig = aktion(status, "mi_Ungueltig", QStringLiteral("Ungültig setzen (Löschen)"), nullptr);
    connect(mi_Ungueltig, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Status_Setzen(true); }); });
    mi_Gueltig = aktion(status, "mi_Gueltig", QStringLiteral("Gültig setzen (Löschmarke Zurücksetzen)"), nullptr);
    connect(mi_Gueltig, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Status_Setzen(false); }); });

    // the drop-down of "Zeichnungen exportieren": the same export commands
    pm_Export = new QMenu(this);
    pm_Export->setObjectName(QStringLiteral("pm_Export"));
    // These are the same action objects as in the tree menu, so text, enabled state and command
    // are shared by both menus.
    pm_Export->addAction(mi_Zeichnungen_Markieren);
    pm_Export->addSeparator();
    pm_Export->addAction(mi_Export_Zeichnungsarchiv);
    pm_Export->addAction(mi_Export_Persoenlich);
    pm_Export->addAction(mi_Export_Nach);
    connect(pm_Export, &QMenu::aboutToShow, this, [this] { _Menue_Aktualisieren(); });
    // the button runs the drawing export; its menu opens with the right mouse button
    btn_Zeichnungen_Export->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btn_Zeichnungen_Export, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pm_Export->popup(btn_Zeichnungen_Export->mapToGlobal(p)); });

    // The tree reports the position relative to its viewport, so it is the viewport that converts
    // it to screen coordinates.
    connect(tv_Dokumente, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        _Menue_Aktualisieren();
        pm_Dokumente->popup(tv_Dokumente->viewport()->mapToGlobal(p));
    });
    // A double click goes through the same command as the menu: if ticks are set, the ticked
    // documents are opened and not the one clicked.
    connect(tv_Dokumente, &QAbstractItemView::doubleClicked, this,
            [this] { mv::vcl::guarded([this] { _Dokumente_Oeffnen(false, 1); }); });
}
