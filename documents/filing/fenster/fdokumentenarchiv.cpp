/*
 * Shows the filed documents of one host record as a tree of folders, with a second tree of printed
 * reports, and runs the commands on them. The host hands over its values through _Satz_Zeigen;
 * they fill Params, whose entries replace the placeholders in the folder keys, and _Baum_Aufbauen
 * then reads folders, documents and linked hard-disk directories through T_dataDoku. The maps
 * m_knoten and m_rave tie each tree item to its TDokuKnoten, and commands look up their target
 * there. A rebuild deletes the items, so commands copy the node data first and find the item again
 * by its numbers.
 */
#include "documents/filing/fenster/fdokumentenarchiv.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QDateEdit>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "documents/filing/fenster/fdoku_new_folder.h"
#include "documents/filing/fenster/fdoku_vorlage.h"
#include "documents/filing/fenster/fdokuauswert.h"
#include "documents/filing/fenster/fdokudetail.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

const char* const ziehFormat = "application/x-moltrevo-dokuknoten";

// Bold marks an item that has children, so call this after the children have been read.
void fett(QTreeWidgetItem* i)
{
    QFont f = i->font(0);
    f.setBold(i->childCount() > 0);
    i->setFont(0, f);
}

} // namespace

TFDokumentenArchiv::TFDokumentenArchiv(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FDokumentenArchiv"));
    setClassName(QStringLiteral("TFDokumentenArchiv"));
    setCaption(QStringLiteral("Dokumentenablage"));
    // the host's filing key
    if (auto* host = qobject_cast<TFQuorForm_MV*>(owner))
        FormularClassName = host->zQuorDokuRubrik.isEmpty() ? host->className() : host->zQuorDokuRubrik;
    else if (auto* form = qobject_cast<mv::vcl::Form*>(owner))
        FormularClassName = form->className();
    Params = QStringList(6, QString());
    // Later directory dialogs start where the last one ended; the program's directory is just the
    // first start.
    LetztesVerzeichnis = Programm_Verzeichnis;

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* knoepfe = new QHBoxLayout;
    btnAktualisieren = fensterbau::knopfInZeile(this, knoepfe, "btnAktualisieren", QStringLiteral("Aktualisieren"));
    btnSerienbrief = fensterbau::knopfInZeile(this, knoepfe, "btnSerienbrief", QStringLiteral("Serienbrief"));
    btnUebersicht = fensterbau::knopfInZeile(this, knoepfe, "btnUebersicht", QStringLiteral("Übersicht"));
    knoepfe->addStretch();
    v->addLayout(knoepfe);
    pcBaeume = benannt(new QTabWidget(this), "pcBaeume");
    tvDokumente = benannt(new QTreeWidget(pcBaeume), "tvDokumente");
    tvDokumente->setHeaderHidden(true);
    tvDokumente->setContextMenuPolicy(Qt::CustomContextMenu);
    tvDokumente->setAcceptDrops(true);
    tvDokumente->viewport()->setAcceptDrops(true);
    // Mouse, drag and drop events of an item view arrive at its viewport, not at the view itself,
    // so eventFilter has to sit there.
    tvDokumente->viewport()->installEventFilter(this);
    pcBaeume->addTab(tvDokumente, QStringLiteral("Dokumente"));
    auto* reporte = new QWidget(pcBaeume);
    auto* rv = new QVBoxLayout(reporte);
    auto* zeitraum = new QHBoxLayout;
    dtVon = benannt(new QDateEdit(QDate(QDate::currentDate().year(), 1, 1), reporte), "dtVon");
    dtBis = benannt(new QDateEdit(QDate::currentDate(), reporte), "dtBis");
    for (QDateEdit* d : {dtVon, dtBis})
        d->setCalendarPopup(true);
    zeitraum->addWidget(new QLabel(QStringLiteral("von"), reporte));
    zeitraum->addWidget(dtVon);
    zeitraum->addWidget(new QLabel(QStringLiteral("bis"), reporte));
    zeitraum->addWidget(dtBis);
    rv->addLayout(zeitraum);
    tvReporte = benannt(new QTreeWidget(reporte), "tvReporte");
    tvReporte->setHeaderHidden(true);
    rv->addWidget(tvReporte);
    pcBaeume->addTab(reporte, QStringLiteral("Reporte"));
    v->addWidget(pcBaeume);

    pmDokumente = new QMenu(this);
    // Creates a menu entry whose command runs only while the tree has at least one top-level item;
    // otherwise struktur() shows its message and nothing else happens. The object name lets the
    // action be found by name.
    auto eintrag = [this](const char* name, const QString& text, auto&& tun) {
        QAction* a = pmDokumente->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, tun] {
            if (struktur())
                mv::vcl::guarded(tun);
        });
        return a;
    };
    mnuAktualisieren = eintrag("mnuAktualisieren", QStringLiteral("Aktualisieren"), [this] { _Aktualisieren(); });
    mnuNeuesDokument = eintrag("mnuNeuesDokument", QStringLiteral("Neues Dokument"),
                               [this] { _Neues_Dokument(tvDokumente->currentItem(), QString()); });
    mnuDokumentBearbeiten = eintrag("mnuDokumentBearbeiten", QStringLiteral("Dokument bearbeiten"), [this] {
        const TDokuKnoten k = Knoten(tvDokumente->currentItem());
        if (k.DokuNr <= 0)
            return;
        auto* f = new TFDokuDetail(nullptr);
        // Loading before showing means that a document deleted in the meantime opens no empty
        // window. The window has no owner to release it, so it is freed here.
        if (!f->_Dokument_Laden(k.DokuNr)) {
            f->free();
            return;
        }
        f->_Position_Erlauben(k.PosErlaubt);
        detailFertig(f);
        f->show();
    });
    mnuDokumentOeffnen = eintrag("mnuDokumentOeffnen", QStringLiteral("Dokument öffnen"),
                                 [this] { oeffnen(tvDokumente->currentItem()); });
    mnuNeuAktuellePosition = eintrag("mnuNeuAktuellePosition", QStringLiteral("Neu aktuelle Position"),
                                     [this] { _Neues_Dokument(tvDokumente->currentItem(), AktuellePos); });
    mnuFestplatteZuordnen = eintrag("mnuFestplatteZuordnen", QStringLiteral("Dokumente von Festplatte zuordnen"), [this] {
        const TDokuKnoten k = Knoten(tvDokumente->currentItem());
        const QString o = QFileDialog::getExistingDirectory(this, QStringLiteral("Verzeichnis auswählen"), LetztesVerzeichnis);
        if (o.isEmpty() || !doku())
            return;
        LetztesVerzeichnis = o;
        if (_Ergebnis_Zeigen(doku()->_Verzeichnis_Zuordnen(k.RubrikNr, T_dataDoku::_Ersetze_Params(Params, k.RubrikIdKz), o)))
            _Rubrik_Einstellen(SatzID, AktuellerTag, AktuellePos);
    });
    mnuNeuerOrdner = eintrag("mnuNeuerOrdner", QStringLiteral("Neuer Ordner"),
                             [this] { neuerOrdner(tvDokumente->currentItem(), QString()); });
    mnuVerzeichnisErstellen = eintrag("mnuVerzeichnisErstellen", QStringLiteral("Verzeichnis von Festplatte erstellen"), [this] {
        const QString o = QFileDialog::getExistingDirectory(this, QStringLiteral("Verzeichnis auswählen"), LetztesVerzeichnis);
        if (o.isEmpty())
            return;
        LetztesVerzeichnis = o;
        neuerOrdner(tvDokumente->currentItem(), o);
    });
    mnuKopieren = eintrag("mnuKopieren", QStringLiteral("Kopieren"), [this] {
        if (doku())
            _Ergebnis_Zeigen(doku()->_Dokument_Kopieren(Knoten(tvDokumente->currentItem()).DokuNr),
                             QStringLiteral("_dataDoku._Dokument_Kopieren"));
    });
    mnuAusschneiden = eintrag("mnuAusschneiden", QStringLiteral("Auschneiden"), [this] { AusschneidenClick(); });
    mnuEinfuegen = eintrag("mnuEinfuegen", QStringLiteral("Einfügen"), [this] { EinfuegenClick(false); });
    mnuEinfuegenAktuellePosition = eintrag("mnuEinfuegenAktuellePosition", QStringLiteral("Einfügen aktuelle Position"),
                                           [this] { EinfuegenClick(true); });
    mnuLoeschen = eintrag("mnuLoeschen", QStringLiteral("Löschen"), [this] { LoeschenClick(); });
    mnuSerienbrief = eintrag("mnuSerienbrief", QStringLiteral("Serienbrief erstellen"), [this] { SerienbriefClick(); });
    mnuUebersicht = eintrag("mnuUebersicht", QStringLiteral("Übersicht"), [] { (new TFDokuAuswert(nullptr))->show(); });
    mnuAktualisieren->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(mnuAktualisieren);

    connect(tvDokumente, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        _Menue_Einstellen();
        pmDokumente->exec(tvDokumente->viewport()->mapToGlobal(p));
    });
    connect(tvDokumente, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* i) {
        mv::vcl::guarded([this, i] {
            const TDokuKnoten k = Knoten(i);
            // a hard-disk folder shows its deeper levels anew
            if (k.IstOrdner && !k.Pfad.isEmpty()) {
                qDeleteAll(i->takeChildren());
                // The first reading stops two levels down. Activating a folder reads it from the
                // disk again with the depth 2, so each activation leads one level deeper and also
                // shows files added since.
                festplatteEinlesen(i, k.Pfad, 2);
                i->setExpanded(true);
            } else if (!k.IstOrdner) {
                oeffnen(i);
            }
        });
    });
    connect(tvReporte, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* i) {
        // Folders of the report tree and items without a document number are passed over.
        const TDokuKnoten k = m_rave.value(i);
        if (!k.IstOrdner && k.DokuNr > 0 && doku())
            mv::vcl::guarded([this, k] { _Ergebnis_Zeigen(doku()->OpenRaveDokument(k.DokuNr)); });
    });
    // The buttons trigger the menu actions instead of calling the methods, so the check for an
    // empty tree holds for them as well.
    connect(btnAktualisieren, &QPushButton::clicked, mnuAktualisieren, &QAction::trigger);
    connect(btnSerienbrief, &QPushButton::clicked, mnuSerienbrief, &QAction::trigger);
    connect(btnUebersicht, &QPushButton::clicked, mnuUebersicht, &QAction::trigger);
}

T_dataDoku* TFDokumentenArchiv::doku() const
{
    return qobject_cast<T_dataDoku*>(_Bereichsmodul(QStringLiteral("T_dataDoku")));
}

bool TFDokumentenArchiv::struktur()
{
    if (tvDokumente->topLevelItemCount() > 0)
        return true;
    mv::vcl::messageDlg(QStringLiteral("Es ist keine Dokumentenstruktur vorhanden.\r\nBitte erstellen Sie gegebenenfalls "
                                       "einen Dokumentenordner\r\noder lassen Sie nötigenfalls die "
                                       "Formularregistrierung\r\ndurchführen."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
    return false;
}

// --- what the host hands over ------------------------------------------------------------------

void TFDokumentenArchiv::_Satz_Zeigen(const QStringList& Werte)
{
    // The parameters must be set before the tree is built, since the documents and sub-folders are
    // read with them. The first value is also the key of the record; for an empty list value(0)
    // gives an empty string.
    _Params_Setzen(Werte);
    _Rubrik_Einstellen(Werte.value(0), 0, QString());
    _Baum_Aufbauen();
}

void TFDokumentenArchiv::_Params_Setzen(const QStringList& Werte)
{
    // Starting from six empty strings removes what the previous record left behind. With two
    // values given, the entries 2 to 5 are empty; values after the sixth are dropped.
    Params = QStringList(6, QString());
    for (qsizetype i = 0; i < Werte.size() && i < 6; ++i)
        Params[i] = Werte[i];
}

void TFDokumentenArchiv::_Dokumente_Button_Zeichnen(T_dataDoku* Doku, const QString& FClassname, const QString& IDStr,
                                                    bool Offen, QAbstractButton* Knopf)
{
    if (!Knopf || !Doku)
        return;
    // Both counts start at 0, so a failed query that leaves them alone gives a black caption.
    int allg = 0, ds = 0, gesamt = 0;
    _Ergebnis_Zeigen(Doku->_GetAnzahlDokumente(FClassname, IDStr, allg, ds, gesamt),
                     QStringLiteral("_dataDoku._GetAnzahlDokumente()"));
    Knopf->setText(T_dataDoku::_Button_Text(allg, ds));
    Knopf->setCheckable(true);
    Knopf->setChecked(Offen);
    QPalette p = Knopf->palette();
    // Only the second count, ds, colours the text: with allg 5 and ds 0 it stays black, with ds 1
    // it turns red.
    p.setColor(QPalette::ButtonText, ds > 0 ? QColor(Qt::red) : QColor(Qt::black));
    Knopf->setPalette(p);
}

void TFDokumentenArchiv::_Rubrik_Einstellen(const QString& Schluessel, int Tag, const QString& Pos)
{
    SatzID = Schluessel;
    _Dokumente_Button_Zeichnen(doku(), FormularClassName, SatzID, true, Button);
    AktuellePos = Pos;
    for (QTreeWidgetItemIterator it(tvDokumente); *it; ++it) {
        const TDokuKnoten k = Knoten(*it);
        // Skips documents and hard-disk entries; the first remaining folder with the wanted tag
        // wins. AktuellerTag changes only on such a match, whereas SatzID and AktuellePos have
        // been taken over already.
        if (!k.IstOrdner || !k.Pfad.isEmpty() || k.DelphiTag != Tag)
            continue;
        tvDokumente->setCurrentItem(*it);
        AktuellerTag = Tag;
        // With a position, the first document directly in the folder with exactly this Pos becomes
        // current. If there is none, the folder stays selected.
        if (!Pos.isEmpty())
            for (int c = 0; c < (*it)->childCount(); ++c)
                if (!Knoten((*it)->child(c)).IstOrdner && Knoten((*it)->child(c)).Pos == Pos) {
                    tvDokumente->setCurrentItem((*it)->child(c));
                    break;
                }
        break;
    }
}

void TFDokumentenArchiv::_Aktualisieren()
{
    _Rubrik_Einstellen(SatzID, AktuellerTag, AktuellePos);
    _Baum_Aufbauen();
    _Rave_Baum();
}

// --- the trees ----------------------------------------------------------------------------------

TDokuKnoten TFDokumentenArchiv::Knoten(const QTreeWidgetItem* Item) const
{
    // An unknown or null item yields a default TDokuKnoten, so currentItem() can be passed in
    // unchecked. Whoever goes on to use the item itself has to test it separately.
    return m_knoten.value(Item);
}

// The document number 0 asks for the folder itself, any other number for that document in the
// folder. Hard-disk entries are left out by their path, as they have no numbers of their own.
QTreeWidgetItem* TFDokumentenArchiv::_Knoten_Suchen(int RubrikNr, int DokuNr) const
{
    for (QTreeWidgetItemIterator it(tvDokumente); *it; ++it) {
        const TDokuKnoten k = Knoten(*it);
        if (k.Pfad.isEmpty() && k.RubrikNr == RubrikNr && (DokuNr == 0 ? k.IstOrdner : k.DokuNr == DokuNr))
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem* TFDokumentenArchiv::ordnerHinzu(QTreeWidgetItem* Eltern, const TDokuKnoten& k)
{
    auto* i = Eltern ? new QTreeWidgetItem(Eltern) : new QTreeWidgetItem(tvDokumente);
    i->setText(0, k.RubrikBez);
    m_knoten.insert(i, k);
    return i;
}

// Expects the filing module to be present, which _Baum_Aufbauen has checked. Returns the number of
// documents added; if the read fails the folder shows 0.
int TFDokumentenArchiv::dokumenteEinlesen(QTreeWidgetItem* Item)
{
    const TDokuKnoten ordner = Knoten(Item);
    int n = 0;
    const TErgebnis<QList<TDokuKnoten>> gelesen = doku()->_Dokumente_Lesen(ordner, Params);
    _Ergebnis_Zeigen(gelesen, QStringLiteral("TFDokumentenArchiv._Dokumente_Einlesen"));
    for (const TDokuKnoten& d : gelesen.wertOder({})) {
        auto* c = new QTreeWidgetItem(Item);
        // The position goes in front of the title: Pos " 3 " and "Brief" give "3 Brief", while a
        // blank position gives just "Brief".
        c->setText(0, d.Pos.trimmed().isEmpty() ? d.DokuBez : d.Pos.trimmed() + QLatin1Char(' ') + d.DokuBez);
        m_knoten.insert(c, d);
        ++n;
    }
    Item->setText(0, ordner.RubrikBez + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')'));
    return n;
}

// Adds the entries of a directory below the item and returns the number of files directly in it.
// Files in its sub-directories are added too but not counted: two files and one sub-directory with
// five files return 2.
int TFDokumentenArchiv::festplatteEinlesen(QTreeWidgetItem* Item, const QString& Ordner, int Tiefe)
{
    const QDir d(Ordner);
    int dateien = 0;
    for (const QFileInfo& f : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                              QDir::DirsFirst | QDir::Name)) {
        // At depth 1 directories are left out, so the recursion below ends after one step. This
        // keeps a large directory tree from being read as a whole.
        if (f.isDir() && Tiefe < 2)
            continue;
        auto* c = new QTreeWidgetItem(Item);
        c->setText(0, f.fileName());
        TDokuKnoten k;
        k.IstOrdner = f.isDir();
        k.Pfad = f.absoluteFilePath();
        m_knoten.insert(c, k);
        // The children get their own path as key data, which is what oeffnen() and the activation
        // of a folder work with.
        if (f.isDir())
            festplatteEinlesen(c, k.Pfad, 1);
        else
            ++dateien;
    }
    return dateien;
}

// Reads the sub-folders of a folder with their documents and linked directories and then calls
// itself for each. It ends at folders without sub-folders, so it relies on the folders forming a
// proper tree.
void TFDokumentenArchiv::unterordnerEinlesen(QTreeWidgetItem* Item)
{
    const TDokuKnoten eltern = Knoten(Item);
    const QString routine = QStringLiteral("TFDokumentenArchiv._Unterordner_Einlesen");
    const TErgebnis<QList<TDokuKnoten>> unterordner = doku()->_Unterordner_Lesen(eltern, Params);
    _Ergebnis_Zeigen(unterordner, routine);
    for (const TDokuKnoten& u : unterordner.wertOder({})) {
        QTreeWidgetItem* c = ordnerHinzu(Item, u);
        dokumenteEinlesen(c);
        const TErgebnis<QString> verzeichnis = doku()->_Verzeichnis_Lesen(u.RubrikNr, eltern.RubrikIdKz, Params);
        _Ergebnis_Zeigen(verzeichnis, routine);
        const QString verknuepft = verzeichnis.wertOder(QString());
        for (const QString& o : {u.Ordner, verknuepft}) {
            // QDir takes an empty path as the working directory, so without this test a folder
            // without a link would list the program's current directory.
            if (o.isEmpty())
                continue;
            const int n = festplatteEinlesen(c, o, 2);
            c->setText(0, u.RubrikBez + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')'));
        }
        unterordnerEinlesen(c);
        // Comes last because documents, disk entries and sub-folders all count as children.
        fett(c);
    }
}

// Reads the whole tree anew. Each QTreeWidgetItem pointer obtained before this call is invalid
// afterwards, so keep the numbers and use _Knoten_Suchen. Without the filing module the old tree
// stays.
void TFDokumentenArchiv::_Baum_Aufbauen()
{
    T_dataDoku* d = doku();
    if (!d)
        return;
    const mv::vcl::WaitCursor sanduhr;
    tvDokumente->clear();
    // The map is keyed by item address. New items can be given the addresses of deleted ones, so
    // old entries must not outlive the items.
    m_knoten.clear();
    const TErgebnis<QList<TDokuKnoten>> rubriken = d->_Rubriken_Lesen(FormularClassName);
    _Ergebnis_Zeigen(rubriken, QStringLiteral("TFDokumentenArchiv._Baum_Aufbauen"));
    for (const TDokuKnoten& k : rubriken.wertOder({})) {
        // The list also holds sub-folders, recognisable by a parent number other than 0. They are
        // skipped here, since unterordnerEinlesen adds them below their parents.
        if (k.ORubrikNr != 0)
            continue;
        QTreeWidgetItem* i = ordnerHinzu(nullptr, k);
        dokumenteEinlesen(i);
        unterordnerEinlesen(i);
        fett(i);
    }
    tvDokumente->collapseAll();
}

// Builds the tree of printed reports for the current record. It runs on a refresh and after a new
// folder, not from _Satz_Zeigen.
void TFDokumentenArchiv::_Rave_Baum()
{
    T_dataDoku* d = doku();
    if (!d)
        return;
    tvReporte->clear();
    m_rave.clear();
    const QString routine = QStringLiteral("TFDokumentenArchiv._Rave_Baum");
    const TErgebnis<int> formular = d->_Get_Formular_ID(FormularClassName);
    _Ergebnis_Zeigen(formular, QStringLiteral("_dataDoku._Get_Formular_ID()"));
    const TErgebnis<QList<TDokuKnoten>> rubriken = d->_Rave_Rubriken(formular.wertOder(0));
    _Ergebnis_Zeigen(rubriken, routine);
    for (const TDokuKnoten& k : rubriken.wertOder({})) {
        auto* i = new QTreeWidgetItem(tvReporte);
        m_rave.insert(i, k);
        // The two date fields are read at this moment; changing them shows no effect until the
        // next refresh.
        const TErgebnis<QList<TDokuKnoten>> gedruckt = d->_Rave_Dokumente(k, SatzID, dtVon->date(), dtBis->date());
        _Ergebnis_Zeigen(gedruckt, routine);
        const QList<TDokuKnoten> dokumente = gedruckt.wertOder({});
        for (const TDokuKnoten& r : dokumente) {
            auto* c = new QTreeWidgetItem(i);
            c->setText(0, r.DokuBez);
            m_rave.insert(c, r);
        }
        i->setText(0, k.RubrikBez + QStringLiteral(" (") + QString::number(dokumente.size()) + QLatin1Char(')'));
        fett(i);
    }
}

// --- commands ---------------------------------------------------------------------------------------

void TFDokumentenArchiv::_Menue_Einstellen()
{
    const TDokuKnoten k = Knoten(tvDokumente->currentItem());
    const bool platte = !k.Pfad.isEmpty();
    const bool dokument = tvDokumente->currentItem() && !k.IstOrdner && !platte && k.DokuNr > 0;
    const bool ordner = tvDokumente->currentItem() && k.IstOrdner && !platte;
    const bool kopiert = doku() && doku()->Clipboard().Kopiert;
    mnuDokumentOeffnen->setEnabled(dokument || (platte && !k.IstOrdner));
    mnuKopieren->setEnabled(dokument);
    mnuAusschneiden->setEnabled(dokument);
    mnuDokumentBearbeiten->setEnabled(dokument);
    mnuNeuerOrdner->setEnabled(ordner);
    mnuVerzeichnisErstellen->setEnabled(ordner);
    mnuFestplatteZuordnen->setEnabled(ordner);
    // Documents carry the number of their folder, so a new document or a paste may start from a
    // document as well and lands in the same folder.
    mnuNeuesDokument->setEnabled(!platte && k.RubrikNr > 0);
    mnuEinfuegen->setEnabled(kopiert && !platte && k.RubrikNr > 0);
    mnuNeuAktuellePosition->setEnabled(!platte && k.PosErlaubt);
    // The current position belongs to the folder with the tag AktuellerTag. If that is 2, a folder
    // with the tag 3 offers the plain paste but not the one at the position.
    mnuEinfuegenAktuellePosition->setEnabled(!platte && k.PosErlaubt && kopiert && k.DelphiTag == AktuellerTag);
    // The module is asked whether a folder can be deleted only when a real folder is selected; for
    // a document the answer is already settled.
    mnuLoeschen->setEnabled(dokument || (ordner && doku() && doku()->_Rubrik_Loeschbar(k.RubrikNr)));
}

// Connects a details window so that a save shows up in the tree. The document is searched by its
// number after the rebuild, because the item it was opened from no longer exists then.
void TFDokumentenArchiv::detailFertig(TFDokuDetail* f)
{
    connect(f, &TFDokuDetail::gespeichert, this, [this](int nr) {
        _Baum_Aufbauen();
        _Rubrik_Einstellen(SatzID, AktuellerTag, AktuellePos);
        for (QTreeWidgetItemIterator it(tvDokumente); *it; ++it)
            if (Knoten(*it).DokuNr == nr && !Knoten(*it).IstOrdner)
                tvDokumente->setCurrentItem(*it);
    });
}

// Opens the details window for a new document in the folder of the item. Returns null without an
// item, on a hard-disk entry or without a folder number, so callers must test the result.
TFDokuDetail* TFDokumentenArchiv::_Neues_Dokument(QTreeWidgetItem* Item, const QString& Pos)
{
    const TDokuKnoten k = Knoten(Item);
    if (!Item || !k.Pfad.isEmpty() || k.RubrikNr <= 0)
        return nullptr;
    auto* f = new TFDokuDetail(nullptr);
    f->VorgabePos = Pos;
    f->VorgabeDokuId = T_dataDoku::_Ersetze_Params(Params, k.RubrikIdKz);
    f->VorgabeFormularNr = k.FormularNr;
    f->VorgabeRubrikNr = k.RubrikNr;
    f->_Position_Erlauben(k.PosErlaubt);
    // The defaults have to be in place before this call, which copies position and ID into the
    // fields. The folder labels follow afterwards, as it does not fill them.
    f->_Neu_Anzeigen();
    f->lblRubrik->setText(k.RubrikBez);
    f->lblRubrikKz->setText(k.RubrikIdKz);
    detailFertig(f);
    f->show();
    if (k.PosErlaubt)
        f->edPosition->setFocus();
    else
        f->edBezeichnung->setFocus();
    return f;
}

// Files a dropped file: a new document whose title is the file name, with the file and the kind
// belonging to its extension filled in. Nothing is stored until the user saves in the opened
// window.
TFDokuDetail* TFDokumentenArchiv::_Datei_Ablegen(QTreeWidgetItem* Item, const QString& Datei)
{
    if (tvDokumente->topLevelItemCount() == 0)
        return nullptr;
    TFDokuDetail* f = _Neues_Dokument(Item, QString());
    if (!f)
        return nullptr;
    const QFileInfo i(Datei);
    f->edBezeichnung->setText(i.fileName());
    f->_Datei_Setzen(i.absoluteFilePath());
    // suffix() returns the part after the last dot, without the dot: "brief.neu.pdf" is looked up
    // as ".pdf". If no kind is found the choice is left open for the user.
    const TErgebnis<int> gefunden = doku()->_Get_DokuArt_Zu_Extension(QLatin1Char('.') + i.suffix());
    _Ergebnis_Zeigen(gefunden, QStringLiteral("_dataDoku._Get_DokuArt_Zu_Extension"));
    const int art = gefunden.wertOder(-1);
    if (art > 0)
        f->cbDokuart->setCurrentIndex(f->cbDokuart->findData(art));
    return f;
}

// Moves a document to the folder of the drop target, which may be the folder or a document in it.
// Folders cannot be moved, nor can a document be dropped within its own folder: from folder 3 onto
// another document of folder 3 returns false without a question.
bool TFDokumentenArchiv::_Verschieben(QTreeWidgetItem* Ziel, QTreeWidgetItem* Gezogen)
{
    const TDokuKnoten z = Knoten(Ziel);
    const TDokuKnoten g = Knoten(Gezogen);
    T_dataDoku* d = doku();
    if (!d || !Ziel || !Gezogen || g.IstOrdner || g.DokuNr <= 0 || !z.Pfad.isEmpty() || z.RubrikNr <= 0
        || z.RubrikNr == g.RubrikNr)
        return false;
    if (mv::vcl::messageDlg(QStringLiteral("Soll das Dokument in die Rubrik \"") + z.RubrikBez
                                + QStringLiteral("\"verschoben werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return false;
    // The tree may be older than the data, so the module is asked whether the document still
    // exists before it is moved.
    const TErgebnis<bool> da = d->_ExistiertDokument(g.DokuNr);
    _Ergebnis_Zeigen(da, QStringLiteral("_dataDoku._ExistiertDokument"));
    if (!da.wertOder(false)) {
        mv::vcl::messageDlg(QStringLiteral("Das Dokument existiert nicht oder wurde bereits gelöscht."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // The position is carried over only into the folder it belongs to; in another folder the
    // document gets none.
    const QString pos = z.PosErlaubt && z.DelphiTag == AktuellerTag ? AktuellePos : QString();
    if (!_Ergebnis_Zeigen(d->_Bezug_Verschieben(g.DokuNr, z.RubrikNr, T_dataDoku::_Ersetze_Params(Params, z.RubrikIdKz), pos),
                          QStringLiteral("_dataDoku._Bezug_Verschieben")))
        return false;
    // From here on Ziel and Gezogen point to deleted items; only the copies z and g may still be
    // used.
    _Baum_Aufbauen();
    if (QTreeWidgetItem* neu = _Knoten_Suchen(z.RubrikNr, g.DokuNr))
        tvDokumente->setCurrentItem(neu);
    return true;
}

bool TFDokumentenArchiv::EinfuegenClick(bool MitPosition)
{
    const TDokuKnoten k = Knoten(tvDokumente->currentItem());
    T_dataDoku* d = doku();
    if (!d || !k.Pfad.isEmpty() || k.RubrikNr <= 0)
        return false;
    const TErgebnis<int> erstellt = d->_DokumentErstellen(Params, k, MitPosition ? AktuellePos : QString());
    // The order matters: the value is read only after the result has been found good. A number of
    // 0 or less also means that nothing was created.
    if (!_Ergebnis_Zeigen(erstellt, QStringLiteral("_dataDoku._DokumentErstellen()")) || *erstellt <= 0)
        return false;
    const int nr = *erstellt;
    _Baum_Aufbauen();
    _Rubrik_Einstellen(SatzID, AktuellerTag, AktuellePos);
    if (QTreeWidgetItem* i = _Knoten_Suchen(k.RubrikNr, nr))
        tvDokumente->setCurrentItem(i);
    return true;
}

// Copies the document to the filing clipboard and deletes it from the folder, without asking.
// EinfuegenClick can put it back elsewhere.
bool TFDokumentenArchiv::AusschneidenClick()
{
    QTreeWidgetItem* i = tvDokumente->currentItem();
    const TDokuKnoten k = Knoten(i);
    T_dataDoku* d = doku();
    if (!d || k.IstOrdner || k.DokuNr <= 0)
        return false;
    const TErgebnis<bool> kopiert = d->_Bezug_Kopieren(k.DokuNr);
    // The delete runs only after a successful copy. In the other order a failed copy would lose
    // the document.
    if (!_Ergebnis_Zeigen(kopiert, QStringLiteral("_dataDoku._Bezug_Kopieren")) || !*kopiert
        || !_Ergebnis_Zeigen(d->_Doku_Delete(k.DokuNr), QStringLiteral("_dataDoku._Doku_Delete()")))
        return false;
    // The entry goes before the item, because the map finds it by the item's address and a later
    // item could get the same one.
    m_knoten.remove(i);
    delete i;
    _Rubrik_Einstellen(SatzID, AktuellerTag, AktuellePos);
    return true;
}

bool TFDokumentenArchiv::LoeschenClick()
{
    QTreeWidgetItem* i = tvDokumente->currentItem();
    const TDokuKnoten k = Knoten(i);
    T_dataDoku* d = doku();
    if (!i || !d || !k.Pfad.isEmpty())
        return false;
    // The command can be called without the context menu having been opened, so the states are
    // worked out again for the current item. The rule for what may be deleted thus stays in one
    // place.
    _Menue_Einstellen();
    if (!mnuLoeschen->isEnabled())
        return false;
    const QString frage = k.IstOrdner ? QStringLiteral("Soll der Ordner ") + i->text(0) + QStringLiteral(" gelöscht werden?")
                                      : QStringLiteral("Soll das Dokument ") + i->text(0) + QStringLiteral(" gelöscht werden?");
    if (mv::vcl::messageDlg(frage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return false;
    if (!(k.IstOrdner ? _Ergebnis_Zeigen(d->_Rubrik_Loeschen(k.RubrikNr), QStringLiteral("_dataDoku._Rubrik_Loeschen"))
                      : _Ergebnis_Zeigen(d->_Dokument_Loeschen(k.DokuNr), QStringLiteral("_dataDoku._Dokument_Loeschen"))))
        return false;
    _Rubrik_Einstellen(SatzID, AktuellerTag, AktuellePos);
    _Baum_Aufbauen();
    return true;
}

// Starts a form letter in the first top-level folder, whatever was selected before. Returns null
// when the tree is empty.
TfDoku_Felder* TFDokumentenArchiv::SerienbriefClick()
{
    QTreeWidgetItem* erster = tvDokumente->topLevelItem(0);
    if (!erster)
        return nullptr;
    tvDokumente->setCurrentItem(erster);
    auto* f = new TfDoku_Felder(nullptr);
    f->Neu = true;
    f->FormularClassName = FormularClassName;
    f->Knoten = Knoten(erster);
    f->DokuId = T_dataDoku::_Ersetze_Params(Params, f->Knoten.RubrikIdKz);
    connect(f, &TfDoku_Felder::abgelegt, this, [this] { _Aktualisieren(); });
    // Called after the fields above are set, so that the window prepares itself with the right
    // folder and ID.
    f->_Vorbereiten();
    f->show();
    return f;
}

void TFDokumentenArchiv::neuerOrdner(QTreeWidgetItem* Item, const QString& Verzeichnis)
{
    const TDokuKnoten k = Knoten(Item);
    if (!Item || !k.IstOrdner || !k.Pfad.isEmpty())
        return;
    TFDoku_New_Folder f(this);
    f.setCaption(Verzeichnis.isEmpty() ? QStringLiteral("Neuen Ordner anlegen") : QStringLiteral("Neues Verzeichnis anlegen"));
    f.FormularNr = k.FormularNr;
    f.ElternRubrikNr = k.RubrikNr;
    f.ElternDokuId = T_dataDoku::_Ersetze_Params(Params, k.RubrikIdKz);
    // Splits the key at the first "#": "X#1" gives the base "X", a key without "#" is its own
    // base.
    const qsizetype raute = k.RubrikIdKz.indexOf(QLatin1Char('#'));
    const QString basis = raute < 0 ? k.RubrikIdKz : k.RubrikIdKz.left(raute);
    // The folder counts as kept for the record if its key has a "#" or its DokuId differs from the
    // base: "X#1", or "X" with the DokuId "X7". The key "X" with the DokuId "X" goes to the other
    // branch, where the choice stays open and "X#1" is the key for the record.
    if (k.DokuId != basis || raute >= 0) {
        // below a folder kept for the record every sub-folder is kept for it
        f._Ordner_Zugeordnet(true, true);
        f.Muster = basis;
        f.OrdnerDokuId = T_dataDoku::_Ersetze_Params(Params, k.RubrikIdKz);
    } else {
        f._Ordner_Zugeordnet(false, false);
        f.Muster = k.RubrikIdKz;
        f.OrdnerDokuId = T_dataDoku::_Ersetze_Params(Params, k.RubrikIdKz + QStringLiteral("#1"));
    }
    f.Verzeichnis = Verzeichnis;
    // The folder trees are read again only after OK; a cancelled dialog leaves everything as it
    // was.
    if (f.showModal() == mv::vcl::mrOk) {
        _Rubrik_Einstellen(SatzID, AktuellerTag, AktuellePos);
        _Baum_Aufbauen();
        _Rave_Baum();
    }
}

// Opens what the item stands for: a hard-disk file directly by its path, a filed document through
// its stored path and name, and a document without a file in the details window. Folders do
// nothing here.
void TFDokumentenArchiv::oeffnen(QTreeWidgetItem* Item)
{
    const TDokuKnoten k = Knoten(Item);
    T_dataDoku* d = doku();
    if (!Item || !d)
        return;
    if (!k.Pfad.isEmpty()) {
        if (!k.IstOrdner)
            _Ergebnis_Zeigen(d->_Datei_Oeffnen(k.Pfad));
        return;
    }
    if (k.IstOrdner || k.DokuNr <= 0)
        return;
    const TErgebnis<bool> da =
        d->_ExistiertDokument(k.DokuNr, QStringLiteral("Fehler beim Positionieren auf den Dokumentenbezug!"));
    // A failed query shows its error and stops; only then is the value read, so a missing document
    // is not looked up any further.
    if (!_Ergebnis_Zeigen(da, QStringLiteral("_dataDoku._ExistiertDokument")) || !*da)
        return;
    const TErgebnis<TDokument> dok = d->_Dokument_Lesen(k.DokuNr);
    if (!dok) {
        _Ergebnis_Zeigen(dok, QStringLiteral("_dataDoku._Dokument_Oeffnen()"));
        return;
    }
    if (!dok->DateiName.trimmed().isEmpty()) {
        _Ergebnis_Zeigen(d->_Datei_Oeffnen(dok->DateiPfad + dok->DateiName));
        return;
    }
    // a note opens in the details window
    auto* f = new TFDokuDetail(nullptr);
    if (!f->_Dokument_Laden(k.DokuNr)) {
        f->free();
        return;
    }
    f->_Position_Erlauben(k.PosErlaubt);
    detailFertig(f);
    f->show();
}

// --- dragging and dropping ------------------------------------------------------------------------

bool TFDokumentenArchiv::eventFilter(QObject* o, QEvent* e)
{
    if (o != tvDokumente->viewport())
        return TFQuorForm_MV::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) {
            m_ziehknoten = tvDokumente->itemAt(m->position().toPoint());
            m_ziehstart = m->position().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        // The mouse must travel 10 pixels, horizontal and vertical added, so a slightly shaky
        // click is no drag: 6 and 4 start one, 5 and 4 do not.
        if (m_ziehknoten && (m->buttons() & Qt::LeftButton)
            && (m->position().toPoint() - m_ziehstart).manhattanLength() >= 10) {
            auto* daten = new QMimeData;
            daten->setData(QLatin1String(ziehFormat), QByteArray::number(Knoten(m_ziehknoten).DokuNr));
            auto* drag = new QDrag(tvDokumente);
            drag->setMimeData(daten);
            drag->exec(Qt::MoveAction);
            // exec() returns only after the drop, and a move rebuilds the tree. The remembered
            // item may be deleted by now and must not be used again.
            m_ziehknoten = nullptr;
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_ziehknoten = nullptr;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* d = static_cast<QDropEvent*>(e);
        QTreeWidgetItem* ziel = tvDokumente->itemAt(d->position().toPoint());
        const TDokuKnoten z = Knoten(ziel);
        const bool intern = d->mimeData()->hasFormat(QLatin1String(ziehFormat));
        // m_ziehknoten is null if the drag began in another window of this class, so such a drag
        // is refused although its format matches. Files only need a tree with at least one folder.
        const bool ok = intern ? ziel && m_ziehknoten && z.Pfad.isEmpty() && z.RubrikNr != Knoten(m_ziehknoten).RubrikNr
                               : d->mimeData()->hasUrls() && tvDokumente->topLevelItemCount() > 0;
        // Qt sends no move events to a widget that refused the enter event. Entering is therefore
        // accepted for both kinds of data, even over an unsuitable item, and each move then
        // decides for the item below the mouse.
        if (ok || (e->type() == QEvent::DragEnter && (intern || d->mimeData()->hasUrls())))
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        QTreeWidgetItem* ziel = tvDokumente->itemAt(d->position().toPoint());
        if (d->mimeData()->hasFormat(QLatin1String(ziehFormat))) {
            // The pointer is taken over and cleared first, because _Verschieben deletes the item
            // when it rebuilds the tree.
            QTreeWidgetItem* gezogen = m_ziehknoten;
            m_ziehknoten = nullptr;
            mv::vcl::guarded([&] { _Verschieben(ziel, gezogen); });
        } else {
            // files from the desktop: the first local one
            for (const QUrl& u : d->mimeData()->urls())
                if (u.isLocalFile()) {
                    mv::vcl::guarded([&] { _Datei_Ablegen(ziel, u.toLocalFile()); });
                    break;
                }
        }
        d->acceptProposedAction();
        return true;
    }
    default:
        break;
    }
    return TFQuorForm_MV::eventFilter(o, e);
}

void TFDokumentenArchiv::doClose(mv::vcl::CloseAction& action)
{
    // Without the button, a refresh after closing stops at the null test in
    // _Dokumente_Button_Zeichnen and no longer draws it as open.
    Button = nullptr;
    TFQuorForm_MV::doClose(action);
}
