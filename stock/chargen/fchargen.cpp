// The batch window, the batch list, the documents panel and the document
// dialog.
#include "stock/chargen/fchargen.h"

#include "core/forms/knopfzeile.h"
#include "stock/chargen/fchargenverwaltung.h"
#include "stock/chargen/chargenfilter.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QShortcut>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "partners/daten/lieferantenwahl.h"
#include "core/forms/fehlermeldung.h"

#include <utility>

using fensterbau::benannt;

namespace {

void info(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

bool frage(const QString& text)
{
    return mv::vcl::messageDlg(text, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrNo;
}

// Without the global data object nothing is reported and the exception ends here, so a caller must
// bring its own state in order in the catch block and cannot count on the user having seen a
// message.
void fehler(const QString& routine, const QString& meldung, const std::exception& e)
{
    if (_dataGlobal)
        _Fehlermeldung(routine, meldung + datenzugriff::fehlerText(e), QString(), &e);
}

// Turns a number field into an int, with -1 standing for "no number". Spaces around the digits are
// ignored: " 12 " gives 12, while an empty text, "12a" or a value beyond the int range gives -1. A
// typed negative number is passed on as it is.
int zahlOderMinus1(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// The way back from zahlOderMinus1: -1 becomes an empty field, while 0 is shown as "0". Both must
// agree on -1, or a record without a number would change on its way through the form.
QString leerBeiMinus1(int n)
{
    return n == -1 ? QString() : QString::number(n);
}

// A read-only table in which one whole row is selected at a time, starting without rows. The
// documents panel relies on this, because it uses the current row as the index into its list of
// documents.
QTableWidget* raster(QWidget* eltern, const char* name, const QStringList& titel)
{
    auto* t = benannt(new QTableWidget(0, titel.size(), eltern), name);
    t->setHorizontalHeaderLabels(titel);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    return t;
}

// The entry shows a word, but its item data carries the code stored in the record, so callers look
// entries up with findData and read them with currentData. With `keineAuswahl` the extra entry
// must stay first, since clearing the list's filter selects index 0. Its code "X" is neither "A"
// nor "M" and therefore adds no condition to the search.
QComboBox* teileartBox(QWidget* eltern, const char* name, bool keineAuswahl)
{
    auto* c = benannt(new QComboBox(eltern), name);
    if (keineAuswahl)
        c->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    c->addItem(QStringLiteral("Artikel"), QStringLiteral("A"));
    c->addItem(QStringLiteral("Material"), QStringLiteral("M"));
    return c;
}

} // namespace

// --- batch window -----------------------------------------------------------------------------

TFChargen::TFChargen(QWidget* owner) : TFSatzfenster(owner)
{
    // read and written through the batch module; the window reads its
    // batch when it is shown, the callers set it up after creating it
    Satz_Eigener_Kopf(QStringLiteral("TFChargen"), QStringLiteral("Chargen: Datenerfassung"), QStringLiteral("CHARGEN"),
                      QStringLiteral("CHARGENNUMMER"));
    Beim_Erzeugen_Nicht_Laden();
    Speicherknoepfe_Aus();  // its own "Speichern / Schließen"
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(720, 560);
    dataChargen = new T_dataChargen(this);
    auto* kopf = benannt(new QWidget(this), "pnl_Charge");
    auto* v = new QVBoxLayout(kopf);
    v->setContentsMargins(0, 0, 0, 0);
    auto* f = new QFormLayout;
    edChargennummer = benannt(new QLineEdit(this), "edChargennummer");
    edChargennummer->setReadOnly(true);
    cbTeileart = teileartBox(this, "cbTeileart", false);
    edTeilenummer = benannt(new QLineEdit(this), "edTeilenummer");
    btnArtikel = fensterbau::knopf(this, QStringLiteral("btnArtikel"), QStringLiteral("A"));
    btnArtikel->setToolTip(QStringLiteral("Artikelliste öffnen"));
    btnMaterial = fensterbau::knopf(this, QStringLiteral("btnMaterial"), QStringLiteral("M"));
    btnMaterial->setToolTip(QStringLiteral("Materialliste öffnen"));
    edChargennummerLieferant = benannt(new QLineEdit(this), "edChargennummerLieferant");
    edBestellnummer = benannt(new QLineEdit(this), "edBestellnummer");
    btnBestellung = fensterbau::knopf(this, QStringLiteral("btnBestellung"), QStringLiteral("..."));
    btnBestellung->setToolTip(QStringLiteral("Bestellungen / Anfragen"));
    edBestellposition = benannt(new QLineEdit(this), "edBestellposition");
    edLieferantennummer = benannt(new QLineEdit(this), "edLieferantennummer");
    btnLieferant = fensterbau::knopf(this, QStringLiteral("btnLieferant"), QStringLiteral("..."));
    edLieferscheinnummer = benannt(new QLineEdit(this), "edLieferscheinnummer");
    cbGeloescht = benannt(new QCheckBox(QStringLiteral("Gelöscht"), this), "cbGeloescht");
    auto* teil = new QHBoxLayout;
    teil->addWidget(edTeilenummer, 1);
    teil->addWidget(btnArtikel);
    teil->addWidget(btnMaterial);
    auto* best = new QHBoxLayout;
    best->addWidget(edBestellnummer, 1);
    best->addWidget(btnBestellung);
    auto* lief = new QHBoxLayout;
    lief->addWidget(edLieferantennummer, 1);
    lief->addWidget(btnLieferant);
    f->addRow(QStringLiteral("Chargennummer"), edChargennummer);
    f->addRow(QStringLiteral("Teileart"), cbTeileart);
    f->addRow(QStringLiteral("Teilenummer"), teil);
    f->addRow(QStringLiteral("Chargennummer des Lieferanten"), edChargennummerLieferant);
    f->addRow(QStringLiteral("Bestellnummer"), best);
    f->addRow(QStringLiteral("Bestellposition"), edBestellposition);
    f->addRow(QStringLiteral("Lieferantennummer"), lief);
    f->addRow(QStringLiteral("Lieferscheinnummer vom Lieferanten"), edLieferscheinnummer);
    f->addRow(QString(), cbGeloescht);
    v->addLayout(f);
    pcSeiten = benannt(new QTabWidget(this), "pcSeiten");
    pnlDokumente = new TFChargenDokumente(pcSeiten);
    // The panel calls back through this pointer to have the batch saved before a document is
    // assigned. Without it the panel skips that save.
    pnlDokumente->Gastgeber = this;
    // The panel's constructor sets just the prefix; the window's own object name, as it is at this
    // moment, is appended here.
    pnlDokumente->setObjectName(QStringLiteral("CHARGENDOKUMENTE_") + objectName());
    pcSeiten->addTab(pnlDokumente, QStringLiteral("Dokumente"));
    reBemerkung = benannt(new QTextEdit(pcSeiten), "reBemerkung");
    pcSeiten->addTab(reBemerkung, QStringLiteral("Bemerkung"));
    v->addWidget(pcSeiten, 1);
    btnSpeichernSchliessen =
        fensterbau::knopf(this, QStringLiteral("btnSpeichernSchliessen"), QStringLiteral("Speichern / Schließen"));
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(btnSpeichernSchliessen);
    v->addLayout(unten);
    Kopf_Einsetzen(kopf);

    // The window closes only after a successful save, so a failed check or a database error leaves
    // the input on the screen. The caller is told the state of the deleted box before close(),
    // while the window is surely still there.
    connect(btnSpeichernSchliessen, &QPushButton::clicked, this, [this] {
        if (_Eingaben_Speichern()) {
            if (Aufrufer)
                Aufrufer->Geloescht_Uebernehmen(cbGeloescht->isChecked());
            close();
        }
    });
    // editingFinished comes with Enter or when the field loses the focus, not with setText.
    // Numbers filled in by a prefill or by one of the selection lists are therefore not checked at
    // that moment; _Eingaben_Speichern checks all three fields again before it writes.
    connect(edBestellnummer, &QLineEdit::editingFinished, this, [this] { Bestellung_Pruefen(); });
    connect(edTeilenummer, &QLineEdit::editingFinished, this, [this] { Teil_Pruefen(); });
    connect(edLieferantennummer, &QLineEdit::editingFinished, this, [this] { Lieferant_Pruefen(); });
    // The part kind is switched together with the number, because Teil_Pruefen looks the number up
    // under the kind chosen in the box. An article number left under "Material" would be searched
    // for as a material.
    connect(btnArtikel, &QPushButton::clicked, this, [this] {
        QString nr;
        if (_Artikelliste_Auswahl(nr)) {
            edTeilenummer->setText(nr);
            cbTeileart->setCurrentIndex(cbTeileart->findData(QStringLiteral("A")));
        }
    });
    // Material numbers are whole numbers, unlike the article numbers, which are text. A result of
    // 0 or less leaves number and kind unchanged.
    connect(btnMaterial, &QPushButton::clicked, this, [this] {
        int nr = -1;
        if (_Materialliste_Auswahl(nr) && nr > 0) {
            edTeilenummer->setText(QString::number(nr));
            cbTeileart->setCurrentIndex(cbTeileart->findData(QStringLiteral("M")));
        }
    });
    // An empty result means that no supplier was chosen; the field then keeps its value.
    connect(btnLieferant, &QPushButton::clicked, this, [this] {
        if (const std::optional<TLieferantGewaehlt> l = _Lieferant_Waehlen())
            edLieferantennummer->setText(QString::number(l->LiefNr));
    });
    connect(btnBestellung, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Bestellliste_Auswahl(); }); });
}

// Common part of the Create functions. It just stores number and mode; reading the batch or
// drawing a new number waits for doShow, so a caller can fill the fields between creating and
// showing. Mode 0 is a new batch, mode 1 an existing one, and the number -1 asks doShow for a
// fresh number.
TFChargen* TFChargen::erzeugen(QWidget* owner, bool Modal, int ChargenNr, int Modus)
{
    auto* f = mv::vcl::createForm<TFChargen>(owner);
    // opened modally by goods receipt or the stock form: a window of its
    // own in front of the main window
    if (Modal) {
        f->setFormStyle(mv::vcl::FormStyle::Normal);
        f->setPosition(mv::vcl::FormPosition::MainFormCenter);
    }
    f->m_chargenNr = ChargenNr;
    f->m_modus = Modus;
    return f;
}

// Prefills supplier batch number, part kind and part number. A kind the box does not know leaves
// its current entry selected. In mode 1 doShow loads the stored batch afterwards, and a batch that
// is found replaces these values.
TFChargen* TFChargen::Create_Teil(QWidget* owner, bool Modal, const QString& ChargenNrLieferant,
                                  const QString& TeileArt, const QString& TeileNr, int ChargenNr, int Modus, QObject*)
{
    TFChargen* f = erzeugen(owner, Modal, ChargenNr, Modus);
    f->edChargennummerLieferant->setText(ChargenNrLieferant);
    if (const int i = f->cbTeileart->findData(TeileArt); i >= 0)
        f->cbTeileart->setCurrentIndex(i);
    f->edTeilenummer->setText(TeileNr);
    return f;
}

TFChargen* TFChargen::Create_Wareneingang(QWidget* owner, bool Modal, const QString& ChargenNrLieferant,
                                          const QString& LieferscheinNrLieferant, int LieferantNr, int BestellPos,
                                          int BestellNr, const QString& TeileArt, const QString& TeileNr, int ChargenNr,
                                          int Modus, QObject*)
{
    TFChargen* f = erzeugen(owner, Modal, ChargenNr, Modus);
    // The values are assigned by position, so their order must match the members of
    // TChargeVorbelegung. The order position stands before the order number here, and since the
    // three middle values are all int, swapping them would still compile.
    f->m_vorbelegung = {ChargenNrLieferant, LieferscheinNrLieferant, LieferantNr, BestellPos, BestellNr, TeileArt, TeileNr};
    f->vorbelegungZeigen();
    return f;
}

// Prepares an already created window for a new batch. It must run before the window is first
// shown: the number -1 and mode 0 set here are evaluated by doShow, which does its work a single
// time.
void TFChargen::_Vorbelegen(const TChargeVorbelegung& Werte)
{
    // as Create_Wareneingang for a modal new batch: a window of its own in
    // front of the main window
    setFormStyle(mv::vcl::FormStyle::Normal);
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    m_chargenNr = -1;
    m_modus = 0;
    m_vorbelegung = Werte;
    vorbelegungZeigen();
}

// Supplier, order position and order number are shown from 1 upwards; both 0 and -1 from a caller
// give an empty field. This differs from leerBeiMinus1, which would show the 0.
void TFChargen::vorbelegungZeigen()
{
    const TChargeVorbelegung& w = m_vorbelegung;
    edChargennummerLieferant->setText(w.ChargenNrLieferant);
    if (const int i = cbTeileart->findData(w.TeileArt); i >= 0)
        cbTeileart->setCurrentIndex(i);
    edTeilenummer->setText(w.TeileNr);
    edLieferscheinnummer->setText(w.LieferscheinNrLieferant);
    edLieferantennummer->setText(w.LieferantNr > 0 ? QString::number(w.LieferantNr) : QString());
    edBestellposition->setText(w.BestellPos > 0 ? QString::number(w.BestellPos) : QString());
    edBestellnummer->setText(w.BestellNr > 0 ? QString::number(w.BestellNr) : QString());
}

// Opens the order list through the form register by its class name, so this window needs no direct
// link to it. If the class is not registered, the user is told and nothing changes. The result is
// true only when an order number came back.
bool TFChargen::Bestellliste_Auswahl()
{
    const QString klasse = QStringLiteral("TFBestLst");
    if (!Formularregister().vorhanden(klasse)) {
        _Nicht_Enthalten_Melden(klasse);
        return false;
    }
    // the order list hands back the order number and its supplier
    const TAuswahl a = _Auswahl_Modal(Formularregister().erzeugen(klasse, this, TFormularSchluessel()));
    const QString nr = a.Nummer.trimmed();
    const QString lieferant = a.Name.trimmed();
    if (nr.isEmpty())
        return false;
    edBestellnummer->setText(nr);
    // An order without a supplier must not wipe out a supplier number that was already entered.
    if (!lieferant.isEmpty())
        edLieferantennummer->setText(lieferant);
    return true;
}

// Completes the window on its first showing; later calls stop after the base class. The order
// matters: first the batch number, then the stored data, then the documents that belong to the
// number, and last the snapshot in `m_stand` against which changes are measured.
void TFChargen::doShow()
{
    TFSatzfenster::doShow();
    if (m_angezeigt)
        return;
    m_angezeigt = true;
    // If no number can be drawn, `m_chargenNr` stays -1, the number field stays empty and
    // datenSpeichern refuses to write.
    if (m_chargenNr == -1)
        _Chargennummer_NextNummer();
    // Handed to the batch module when saving, to tell a new record from a changed one. It stays
    // set until a save succeeds.
    m_neu = m_modus == 0;
    edChargennummer->setText(leerBeiMinus1(m_chargenNr));
    if (m_modus == 1) {
        m_gespeichert = true;
        _Daten_Ermitteln();
    }
    pnlDokumente->_Setze_Chargennummer(m_chargenNr);
    // Taken after prefilling and loading, so prefilled values count as the unchanged state. A new
    // batch opened from goods receipt is not reported as changed until somebody edits a field.
    m_stand = eingaben();
    // A new batch has no stored record yet, so the base class gets an empty key; datenSpeichern
    // passes the real number once the record is written.
    Kopf_Gezeigt(m_modus == 1 ? leerBeiMinus1(m_chargenNr) : QString());
}

bool TFChargen::closeQuery()
{
    return TFQuorForm_MV::closeQuery();
}

// Switches the window to another batch. A key that is not a number or is below 1 is refused before
// anything is touched. Setting `m_angezeigt` keeps a later doShow from drawing a number or loading
// again, and mode and flags are set as for an existing batch, so the next save is a change and not
// a new record.
bool TFChargen::Kopf_Laden(const QString& Schluessel)
{
    bool ok = false;
    const int nr = Schluessel.toInt(&ok);
    if (!ok || nr < 1)
        return false;
    m_angezeigt = true;
    m_chargenNr = nr;
    m_modus = 1;
    m_neu = false;
    m_gespeichert = true;
    edChargennummer->setText(leerBeiMinus1(m_chargenNr));
    _Daten_Ermitteln();
    pnlDokumente->_Setze_Chargennummer(m_chargenNr);
    return true;
}

// Puts the last snapshot back into the fields without reading the database. Since the snapshot was
// itself read from the fields, Kopf_Geaendert returns false afterwards.
void TFChargen::Kopf_Verwerfen()
{
    zeigen(m_stand);
}

// Compares the cleaned values from eingaben(), not the raw texts: an order number "12" changed to
// " 12 " is still 12 and no change, but an added space in the supplier's batch number is one. The
// batch number is left out because it comes from `m_chargenNr` and cannot be edited. A new input
// field has to be added here, in eingaben() and in zeigen().
bool TFChargen::Kopf_Geaendert() const
{
    const TChargeSatz a = eingaben();
    const TChargeSatz& b = m_stand;
    return a.CHARGENNUMMER_LIEFERANT != b.CHARGENNUMMER_LIEFERANT || a.TEILENUMMER != b.TEILENUMMER
        || a.TEILEART != b.TEILEART || a.BESTELLNR != b.BESTELLNR || a.BESTELLPOS != b.BESTELLPOS
        || a.LIEFERANTNR != b.LIEFERANTNR || a.LIEFERSCHEINNR_LIEFERANT != b.LIEFERSCHEINNR_LIEFERANT
        || a.GELOESCHT != b.GELOESCHT || a.BEMERKUNG != b.BEMERKUNG;
}

// Builds a record from the fields as they stand, without checking whether the numbers exist.
// Number fields without a valid number become -1, the part kind is the code behind the shown
// entry, and the deleted box becomes "J" or "N".
TChargeSatz TFChargen::eingaben() const
{
    TChargeSatz s;
    s.CHARGENNUMMER = m_chargenNr;
    s.CHARGENNUMMER_LIEFERANT = edChargennummerLieferant->text();
    s.TEILENUMMER = edTeilenummer->text().trimmed();
    s.TEILEART = cbTeileart->currentData().toString();
    s.BESTELLNR = zahlOderMinus1(edBestellnummer->text());
    s.BESTELLPOS = zahlOderMinus1(edBestellposition->text());
    s.LIEFERANTNR = zahlOderMinus1(edLieferantennummer->text());
    s.LIEFERSCHEINNR_LIEFERANT = edLieferscheinnummer->text();
    s.GELOESCHT = cbGeloescht->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
    s.BEMERKUNG = reBemerkung->toPlainText();
    return s;
}

// Counterpart of eingaben(): -1 becomes an empty field, and anything but "J" clears the deleted
// box. The batch number is not set here; callers keep `m_chargenNr` and its field up to date
// themselves.
void TFChargen::zeigen(const TChargeSatz& s)
{
    edChargennummerLieferant->setText(s.CHARGENNUMMER_LIEFERANT);
    edTeilenummer->setText(s.TEILENUMMER);
    if (const int i = cbTeileart->findData(s.TEILEART); i >= 0)
        cbTeileart->setCurrentIndex(i);
    edBestellnummer->setText(leerBeiMinus1(s.BESTELLNR));
    edBestellposition->setText(leerBeiMinus1(s.BESTELLPOS));
    edLieferantennummer->setText(leerBeiMinus1(s.LIEFERANTNR));
    edLieferscheinnummer->setText(s.LIEFERSCHEINNR_LIEFERANT);
    cbGeloescht->setChecked(s.GELOESCHT == QLatin1String("J"));
    reBemerkung->setPlainText(s.BEMERKUNG);
}

// The new number goes into `m_chargenNr`. On an error that becomes -1 again, so no half-known
// number can reach the record or the documents panel; doShow reads the outcome from there and not
// from the return value.
bool TFChargen::_Chargennummer_NextNummer()
{
    try {
        m_chargenNr = dataChargen->_Chargennummer_NextNummer();
        return true;
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFChargen._Chargennummer_NextNummer()"),
               QStringLiteral("Problem beim Erzeugen einer neuen Chargennummer.\r\n"), e);
        m_chargenNr = -1;
        return false;
    }
}

// Loads the record for `m_chargenNr` into the fields. If the batch is not found or the read fails,
// both the fields and the snapshot stay as they were.
void TFChargen::_Daten_Ermitteln()
{
    TChargeSatz s;
    try {
        if (!dataChargen->_Daten_Ermitteln(m_chargenNr, s))
            return;
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFChargen._Daten_Ermitteln()"),
               QStringLiteral("Problem beim Ermitteln der Daten zu Chargennummer %1.\r\n").arg(m_chargenNr), e);
        return;
    }
    zeigen(s);
    // The snapshot is read back from the fields instead of taking `s`, because eingaben() cleans
    // the values. A part number stored as "4711 " would come back as "4711", and a comparison with
    // `s` would report a change nobody made.
    m_stand = eingaben();
}

// An error during the lookup counts as "does not exist": the user sees the error first and then
// the message below, and saving is blocked. Setting the focus brings the user back to the field
// even when the check was set off by leaving it.
bool TFChargen::Bestellung_Pruefen()
{
    bool da = false;
    try {
        da = dataChargen->_Bestellung_Existiert(edBestellnummer->text());
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFChargen.Bestellung_Pruefen()"), QStringLiteral("Problem beim Prüfen der Bestellnummer.\r\n"), e);
    }
    if (!da) {
        info(QStringLiteral("Die angegebene Bestellung existiert nicht."));
        edBestellnummer->setFocus();
    }
    return da;
}

// Checks kind and number as a pair. For the messages every kind other than "M" is treated as an
// article.
bool TFChargen::Teil_Pruefen()
{
    const QString art = cbTeileart->currentData().toString();
    bool da = false;
    try {
        da = dataChargen->_Teil_Existiert(art, edTeilenummer->text());
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFChargen.Teil_Pruefen()"),
               art == QLatin1String("M") ? QStringLiteral("Problem beim Prüfen der Materialnummer.\r\n")
                                         : QStringLiteral("Problem beim Prüfen der Artikelnummer.\r\n"),
               e);
    }
    if (!da) {
        info(art == QLatin1String("M") ? QStringLiteral("Das angegebene Material existiert nicht.")
                                       : QStringLiteral("Der angegebene Artikel existiert nicht."));
        edTeilenummer->setFocus();
    }
    return da;
}

// Works as Bestellung_Pruefen: a failed lookup has the same result as an unknown supplier, so it
// also stops a save.
bool TFChargen::Lieferant_Pruefen()
{
    bool da = false;
    try {
        da = dataChargen->_Lieferant_Existiert(edLieferantennummer->text());
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFChargen.Lieferant_Pruefen()"), QStringLiteral("Problem beim Prüfen der Lieferantennummer.\r\n"),
               e);
    }
    if (!da) {
        info(QStringLiteral("Der angegebene Lieferant existiert nicht."));
        edLieferantennummer->setFocus();
    }
    return da;
}

// The checks stop at the first failure, so the user gets the message for one field and the focus
// stays there. Nothing is written unless all three have passed.
bool TFChargen::_Eingaben_Speichern()
{
    if (!Bestellung_Pruefen() || !Teil_Pruefen() || !Lieferant_Pruefen())
        return false;
    return datenSpeichern();
}

// Writes without checking the references, so it is to be called through _Eingaben_Speichern. A
// number below 1 means that none could be drawn, and no record may be written under it.
bool TFChargen::datenSpeichern()
{
    if (m_chargenNr < 1)
        return false;
    const TChargeSatz s = eingaben();
    try {
        dataChargen->_Daten_Speichern(s, m_neu);
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFChargen._Daten_Speichern()"),
               QStringLiteral("Problem beim Speichern der Daten zu Chargennummer %1.\r\n").arg(m_chargenNr), e);
        return false;
    }
    // Reached only after a successful write. After an error `m_neu` and `m_stand` keep their
    // values, so a second attempt still saves a new batch as new and the input still counts as
    // changed.
    m_neu = false;
    m_gespeichert = true;
    m_stand = s;
    Kopf_Gezeigt(QString::number(m_chargenNr));
    return true;
}

// Called by the documents panel before a document is assigned, so that the batch record is there
// first. The result is that of the save; the load that follows does not influence it.
bool TFChargen::_Speichern_Und_Laden()
{
    const bool ok = _Eingaben_Speichern();
    _Daten_Ermitteln();
    return ok;
}

// --- batch list -------------------------------------------------------------------------------

TFChargenListe::TFChargenListe(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFChargenListe"), QStringLiteral("Chargen-Liste"));
    // the window's names as rights and layouts know them
    setObjectName(QStringLiteral("FChargenListe"));
    resize(560, 520);
    // The list adds no second grid or refresh button: these members point to the widgets of the
    // base class, which just get the names used here.
    grd_Chargen = grd_Liste;
    grd_Chargen->setObjectName(QStringLiteral("grd_Chargen"));
    btnAktualisieren = btn_Aktualisieren;
    btnAktualisieren->setObjectName(QStringLiteral("btnAktualisieren"));

    edChargennummer = benannt(new QLineEdit(this), "edChargennummer");
    edTeilenummer = benannt(new QLineEdit(this), "edTeilenummer");
    cbTeileart = teileartBox(this, "cbTeileart", true);
    cbGeloeschte = benannt(new QCheckBox(QStringLiteral("Gelöschte\r\nChargen\r\neinbeziehen"), this), "cbGeloeschte");
    Filterfeld(QStringLiteral("Chargen-\r\nnummer"), edChargennummer);
    Filterfeld(QStringLiteral("Teile-\r\nnummer%"), edTeilenummer);
    Filterfeld(QStringLiteral("Teileart"), cbTeileart);
    Filterfeld(QString(), cbGeloeschte);
    // Created here but given its place in FormCreate, next to the refresh button.
    btnFilterLoeschen = fensterbau::knopf(pnl_Filter, QStringLiteral("btnFilterLoeschen"), QStringLiteral("Filter löschen"));
    connect(btnFilterLoeschen, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });

    // The column names must match the names in the select of Abfrage_Bilden. TEILEART there is the
    // readable word made by the case expression, not the stored letter.
    Spalte(QStringLiteral("CHARGENNUMMER"), QStringLiteral("Chargen-\nnummer"));
    Spalte(QStringLiteral("TEILEART"), QStringLiteral("Teileart"));
    Spalte(QStringLiteral("TEILENUMMER"), QStringLiteral("Teilenummer"));
    Spalte(QStringLiteral("GELOESCHT"), QStringLiteral("Gelöscht"));
    Schluessel_Setzen(QStringLiteral("CHARGEN"), QStringLiteral("CHARGENNUMMER"));
    Aktion_Anbieten(Action_Loeschen, false);
    Auswahl_Einrichten(false, QString(), QString(), "btnUebernehmen", "btnAbbrechen");
    btnUebernehmen = btn_Uebernehmen;
    btnAbbrechen = btn_Abbrechen;
    // Enter takes the highlighted batch over
    for (const int taste : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        connect(new QShortcut(QKeySequence(taste), this), &QShortcut::activated, this,
                [this] { mv::vcl::guarded([this] { Uebernehmen(); }); });
    // With this policy Qt builds the context menu from the actions added to the grid, so a further
    // menu entry needs nothing more than addAction.
    grd_Chargen->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* export_ = new QAction(QStringLiteral("Daten exportieren"), grd_Chargen);
    export_->setObjectName(QStringLiteral("mi_DatenExportieren"));
    grd_Chargen->addAction(export_);
    connect(export_, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Daten_Exportieren(); }); });
}

// The position is looked up after the base class has run, so that whatever it adds to the bar is
// already counted.
void TFChargenListe::FormCreate()
{
    TFListenfenster::FormCreate();
    // "Filter löschen" follows "Aktualisieren"
    Filterleiste()->insertWidget(Filterleiste()->indexOf(btnAktualisieren) + 1, btnFilterLoeschen);
}

void TFChargenListe::doShow()
{
    // the first listing shows the first 100 batches
    m_begrenzt = true;
    TFListenfenster::doShow();
    // The limit holds for this one listing. If the flag stayed set, a later refresh with filters
    // would also stop at 100 batches.
    m_begrenzt = false;
}

// Sets the limit just for this refresh. `m_begrenzt` is read while Abfrage_Bilden puts the
// statement together, so it must be set before Aktualisieren and cleared after it.
void TFChargenListe::_Chargen_Auflisten(bool Begrenzt)
{
    m_begrenzt = Begrenzt;
    Aktualisieren();
    m_begrenzt = false;
}

// Builds text and values side by side: a condition that adds a placeholder also adds its value.
// The fixed condition on NUMMER comes first so that the filters can simply be appended with "and",
// whichever of them are in use. False means that the user did not let the statement through in the
// SQL display; the transaction is then not renewed.
bool TFChargenListe::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // the filters are bound values: a batch number only as a whole number
    Sql = QStringLiteral("select") + (m_begrenzt ? QStringLiteral("  first(100)") : QString())
          + QStringLiteral(" chn.NUMMER, chn.CHARGENNUMMER, chn.TEILENUMMER, case chn.TEILEART when 'A' then "
                           "'Artikel' when 'M' then 'Material' else '<Unbekannt>' end as TEILEART, chn.GELOESCHT "
                           "from CHARGEN chn where (chn.NUMMER > 0)");
    const QString charge = edChargennummer->text().trimmed();
    // An empty field sets no condition, but a text that is not a number still does. "12a" is bound
    // as -1, so the list does not fall back to showing all batches.
    if (!charge.isEmpty()) {
        Sql += QStringLiteral("  and (chn.CHARGENNUMMER = :iChargenNr)");
        Werte.insert(QStringLiteral("iChargenNr"), zahlOderMinus1(charge));
    }
    _Chargen_Text_Filter(Sql, Werte, "TEILENUMMER", "cTeileNr", edTeilenummer->text());
    _Chargen_Teileart_Filter(Sql, Werte, cbTeileart->currentData().toString());
    // Must stay the last addition, because it also appends the sort order and no further condition
    // may follow that.
    _Chargen_Filter_Abschliessen(Sql, cbGeloeschte->isChecked());
    if (!_SQL_Anzeigen(zQuorSQLAnzeige(), Sql))
        return false;
    // a fresh read: what others saved since is listed
    transaktionErneuern(ta_Liste);
    return true;
}

// The number in the title counts the rows listed. After the first, limited listing it is 100 at
// most and says nothing about how many batches there are.
void TFChargenListe::Geladen()
{
    setWindowTitle(Daten()->active() ? QStringLiteral("Chargen [Anzahl: %1]").arg(grd_Chargen->Count())
                                     : QStringLiteral("Chargen"));
}

// Read-only does two things: the user cannot change the part number, and Filter_Loeschen
// recognises by it that the caller set this filter and leaves it in place.
void TFChargenListe::_Setze_Filter_TeileNr(const QString& TeileNr)
{
    edTeilenummer->setText(TeileNr);
    edTeilenummer->setReadOnly(true);
}

QString TFChargenListe::Filter_TeileNr() const
{
    return edTeilenummer->text();
}

// Keeps the choice in the window's members, where _Chargenliste_Auswahl reads it after the modal
// call returns. A row without a readable batch number gives 0.
void TFChargenListe::Auswahl_Uebergeben()
{
    ChargenNr = Aktuelle_Zeile().value(QStringLiteral("CHARGENNUMMER")).toInt();
    Abgebrochen = false;
}

// The flag is set before the base class ends the selection, so the caller finds it set when
// showModal returns.
void TFChargenListe::Auswahl_Abbrechen()
{
    Abgebrochen = true;
    TFListenfenster::Auswahl_Abbrechen();
}

// Empties the filter fields but does not call for a new listing itself. Index 0 is the "<Keine
// Auswahl>" entry. A part number fixed by the caller survives, so a list opened for one part
// cannot be widened to others.
void TFChargenListe::Filter_Loeschen()
{
    edChargennummer->clear();
    if (!edTeilenummer->isReadOnly())
        edTeilenummer->clear();
    cbTeileart->setCurrentIndex(0);
    cbGeloeschte->setChecked(false);
    edChargennummer->setFocus();
}

// Lets the user pick a batch, limited to one part when `TeileNr` is given. `ChargenNr` is written
// only after a choice, so a caller's previous value survives a cancel.
bool _Chargenliste_Auswahl(QWidget* Owner, const QString& TeileNr, int& ChargenNr)
{
    auto* l = mv::vcl::createForm<TFChargenListe>(Owner);
    if (!TeileNr.isEmpty())
        l->_Setze_Filter_TeileNr(TeileNr);
    l->showModal();
    // Both results are read before the window is freed. The check before free() keeps a window
    // that is already being destroyed or has been released from being freed a second time.
    const bool ok = !l->Abgebrochen;
    if (ok)
        ChargenNr = l->ChargenNr;
    if (!l->isDestroying() && !l->isReleased())
        l->free();
    return ok;
}

// Exports the open query of the list, which means the rows as last listed and not filters typed
// since. Without a registered export service nothing is exported.
void TFChargenListe::Daten_Exportieren()
{
    if (_Listendienst_Da(Listendienste().Exportieren))
        Listendienste().Exportieren(Daten(), QStringLiteral("Chargen"));
}

// --- documents panel --------------------------------------------------------------------------

TFChargenDokumente::TFChargenDokumente(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("CHARGENDOKUMENTE_"));
    setClassName(QStringLiteral("TFChargenDokumente"));
    // The panel works in a transaction of its own, apart from the batch window's record.
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    auto* v = new QVBoxLayout(this);
    lblTitel = benannt(new QLabel(QStringLiteral("Dokumente"), this), "lblTitel");
    v->addWidget(lblTitel);
    // The order of the columns matters elsewhere: a click on the header of column 1, the file
    // name, opens the document, and _Chargen_Dokumente_Ermitteln fills the cells by position.
    grdDokumente = raster(this, "grdDokumente",
                          {QStringLiteral("Dokumentenklasse"), QStringLiteral("Dateiname *"),
                           QStringLiteral("Dokumenten-\nerfassung")});
    v->addWidget(grdDokumente, 1);
    auto* k = new QHBoxLayout;
    btnNeu = fensterbau::knopf(this, QStringLiteral("btnNeu"), QStringLiteral("Neu"));
    btnBearbeiten = fensterbau::knopf(this, QStringLiteral("btnBearbeiten"), QStringLiteral("Bearbeiten"));
    btnLoeschen = fensterbau::knopf(this, QStringLiteral("btnLoeschen"), QStringLiteral("Löschen"));
    k->addWidget(btnNeu);
    k->addWidget(btnBearbeiten);
    k->addWidget(btnLoeschen);
    k->addStretch();
    v->addLayout(k);
    connect(btnNeu, &QPushButton::clicked, this, [this] { Neu(); });
    connect(btnBearbeiten, &QPushButton::clicked, this, [this] { Bearbeiten(); });
    // Drag and drop events of a table arrive at its viewport, not at the table itself, so both the
    // permission and the event filter have to be set there.
    grdDokumente->viewport()->setAcceptDrops(true);
    grdDokumente->viewport()->installEventFilter(this);
    connect(grdDokumente, &QTableWidget::cellDoubleClicked, this, [this] { Bearbeiten(); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    // A click on the heading of the file name column opens the document of the current row; the
    // other headings do nothing.
    connect(grdDokumente->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        if (s == 1)
            Oeffnen();
    });
}

// Without the global data the root directory is empty. Callers must expect an empty result as "no
// folder" and test for it, as Oeffnen does.
QString TFChargenDokumente::Ordner() const
{
    return chargendokumente::Ordner(_dataGlobal ? _dataGlobal->Chargen_Dokumetenablage_Datei_Stammverzeichnis : QString(),
                                    m_chargenNr);
}

// Called by the batch window whenever its number is settled, also for a new batch. It always reads
// the documents again and puts the cursor on the last one.
void TFChargenDokumente::_Setze_Chargennummer(int ChargenNr)
{
    m_chargenNr = ChargenNr;
    _Chargen_Dokumente_Ermitteln(1);
}

// Reads the documents again and rebuilds the grid. Row i of the grid is always entry i of
// `m_dokumente`; editing, deleting and opening depend on that. With `Positionierung` 1 the last
// row becomes current, with 0 the document that was current before.
void TFChargenDokumente::_Chargen_Dokumente_Ermitteln(int Positionierung)
{
    lblTitel->setText(m_chargenNr > 0 ? QStringLiteral("Dokumente zu Chargennummer %1").arg(m_chargenNr)
                                      : QStringLiteral("Dokumente"));
    const int r = grdDokumente->currentRow();
    // The document's number is remembered instead of the row, since rows shift when documents come
    // or go. This has to happen before the grid and the list are emptied.
    const int gemerkt = r >= 0 && r < m_dokumente.size() ? m_dokumente[r].NUMMER : -1;
    grdDokumente->setRowCount(0);
    m_dokumente.clear();
    try {
        // If the read fails, the list stays empty and so does the grid, and the two buttons below
        // are disabled; documents of another batch are never left standing.
        m_dokumente = chargendokumente::Dokumente(ta_Lokal, m_chargenNr);
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFChargenDokumente._Chargen_Dokumente_Ermitteln()"),
               QStringLiteral("Problem beim Ermitteln der Dokumente zu Chargennummer %1.\r\n").arg(m_chargenNr), e);
    }
    int ziel = -1;
    for (const TChargenDokument& d : m_dokumente) {
        const int z = grdDokumente->rowCount();
        grdDokumente->insertRow(z);
        grdDokumente->setItem(z, 0, new QTableWidgetItem(d.KLASSENNAME));
        grdDokumente->setItem(z, 1, new QTableWidgetItem(d.DATEINAME));
        grdDokumente->setItem(z, 2, new QTableWidgetItem(d.DOKUMENT_ERFASSUNG == QLatin1String("J") ? QStringLiteral("✓")
                                                                                                   : QString()));
        if (d.NUMMER == gemerkt)
            ziel = z;
    }
    // The last row is also the fallback. With documents 5, 8 and 9 and the cursor on 8, deleting 8
    // leaves no match, so the cursor goes to 9 in row 1. For an empty list the target is -1 and no
    // cell is set.
    if (Positionierung == 1 || ziel < 0)
        ziel = grdDokumente->rowCount() - 1;
    if (ziel >= 0)
        grdDokumente->setCurrentCell(ziel, 1);
    btnBearbeiten->setEnabled(!m_dokumente.isEmpty());
    btnLoeschen->setEnabled(!m_dokumente.isEmpty());
}

// Saving comes before the question, so a batch that fails its checks ends the action without a
// dialog. The list is read again even if the dialog was cancelled.
void TFChargenDokumente::Neu()
{
    // a document never refers to an unsaved batch
    if (Gastgeber && !Gastgeber->_Speichern_Und_Laden())
        return;
    if (m_chargenNr < 1)
        return;
    if (!frage(QStringLiteral("Möchten Sie zur Charge %1 ein neues Dokument zuordnen?").arg(m_chargenNr)))
        return;
    // Mode 0 creates a document; the last argument, the number of an existing document, is not
    // used in that mode.
    auto* d = mv::vcl::createForm<TFChargenDokBearbeiten>(this, m_chargenNr, 0, 0);
    d->showModal();
    if (!d->isDestroying() && !d->isReleased())
        d->free();
    _Chargen_Dokumente_Ermitteln(1);
}

// The batch is not saved first, because the document already belongs to a stored one. The dialog
// gets only the document's number and reads the record itself, so it does not work on the panel's
// copy, which may be out of date.
void TFChargenDokumente::Bearbeiten()
{
    const int r = grdDokumente->currentRow();
    if (r < 0 || r >= m_dokumente.size())
        return;
    auto* d = mv::vcl::createForm<TFChargenDokBearbeiten>(this, m_chargenNr, 1, m_dokumente[r].NUMMER);
    d->showModal();
    if (!d->isDestroying() && !d->isReleased())
        d->free();
    _Chargen_Dokumente_Ermitteln(0);
}

void TFChargenDokumente::Loeschen()
{
    const int r = grdDokumente->currentRow();
    if (r < 0 || r >= m_dokumente.size())
        return;
    // Only an explicit yes deletes; closing the question in another way leaves the document alone.
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie das aktuelle Dokument wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    try {
        chargendokumente::Loeschen(ta_Lokal, m_dokumente[r].NUMMER);
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFChargenDokumente.Loeschen()"), QStringLiteral("Problem beim Löschen des Dokuments.\r\n"), e);
    }
    // Runs after a failed delete as well, so the grid shows what the database holds. After a
    // successful one the old number is gone and the last row becomes current.
    _Chargen_Dokumente_Ermitteln(0);
}

bool TFChargenDokumente::eventFilter(QObject* o, QEvent* e)
{
    if (o == grdDokumente->viewport()) {
        // Both events must be accepted, or Qt shows the drop as forbidden and sends no drop event.
        // QDragEnterEvent derives from QDragMoveEvent, so the one cast fits both. Returning true
        // keeps the table's own drag handling from refusing the files.
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDragMoveEvent*>(e);
            if (d->mimeData()->hasUrls()) {
                d->acceptProposedAction();
                return true;
            }
        } else if (e->type() == QEvent::Drop) {
            // Links that do not point to local files are left out. If none remain, Dateien_Ablegen
            // gets an empty list and does nothing.
            auto* d = static_cast<QDropEvent*>(e);
            QStringList dateien;
            for (const QUrl& u : d->mimeData()->urls())
                if (u.isLocalFile())
                    dateien << u.toLocalFile();
            d->acceptProposedAction();
            Dateien_Ablegen(dateien);
            return true;
        }
    }
    return TFQuorForm_MV::eventFilter(o, e);
}

// Same path as Neu, but with the file already chosen. An empty list is turned away before the
// batch is saved, so dropping a web link has no side effect. Of several files only the first is
// used, and the question says so.
void TFChargenDokumente::Dateien_Ablegen(const QStringList& Dateien)
{
    if (Dateien.isEmpty())
        return;
    if (Gastgeber && !Gastgeber->_Speichern_Und_Laden())
        return;
    if (m_chargenNr < 1)
        return;
    const QString name = QFileInfo(Dateien.first()).fileName();
    const bool ja =
        Dateien.size() == 1
            ? mv::vcl::messageDlg(QStringLiteral("Möchten Sie das Dokument\r\n%1\r\nzur Charge %2 zuordnen?").arg(name).arg(m_chargenNr),
                                  mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                  == mv::vcl::mrYes
            : mv::vcl::messageDlg(QStringLiteral("Es kann derzeit nur ein Dokument zugeordnet werden.\r\nEs wird daher nur das "
                                                 "erste Dokument verarbeitet:\r\n%1\r\n\r\nMöchten Sie dieses Dokument zur "
                                                 "Charge %2 zuordnen?")
                                      .arg(name)
                                      .arg(m_chargenNr),
                                  mv::vcl::MsgType::Information, mv::vcl::mbYesNo)
                  == mv::vcl::mrYes;
    if (!ja)
        return;
    auto* d = mv::vcl::createForm<TFChargenDokBearbeiten>(this, m_chargenNr, 0, 0);
    // Set before the dialog is shown, when no document class is chosen yet. The name is therefore
    // built with an empty mask first and is adapted once the user picks a class.
    d->_Datei_Setzen(Dateien.first());
    d->showModal();
    if (!d->isDestroying() && !d->isReleased())
        d->free();
    _Chargen_Dokumente_Ermitteln(0);
}

// Opens the current document with the desktop's default program. A missing row, an empty name, a
// missing folder and a path that is not a file all lead to the same message and false. True means
// that the helper program was started, not that the document was displayed.
bool TFChargenDokumente::Oeffnen()
{
    const int r = grdDokumente->currentRow();
    const QString name = r >= 0 && r < m_dokumente.size() ? chargendokumente::Bereinigt(m_dokumente[r].DATEINAME) : QString();
    const QString ordner = Ordner();
    const QString pfad = ordner.isEmpty() || name.isEmpty() ? QString() : QDir(ordner).filePath(name);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) {
        mv::vcl::messageDlg(QStringLiteral("Das angeforderte Dokument\r\n'%1'\r\nkonnte nicht gefunden werden.\r\n\r\nBitte "
                                           "prüfen Sie die Dokumentenangabe.")
                                .arg(r >= 0 && r < m_dokumente.size() ? m_dokumente[r].DATEINAME : QString()),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    // only a document file inside the batch folder, handed over as one
    // argument: nothing of the name reaches a shell
    return QProcess::startDetached(QStringLiteral("xdg-open"), {QFileInfo(pfad).absoluteFilePath()}, ordner);
}

// --- document dialog --------------------------------------------------------------------------

TFChargenDokBearbeiten::TFChargenDokBearbeiten(QWidget* owner, int ChargenNr, int Modus, int Nummer)
    : TFQuorForm_MV(owner), m_chargenNr(ChargenNr), m_modus(Modus)
{
    setObjectName(QStringLiteral("FChargenDokBearbeiten"));
    setClassName(QStringLiteral("TFChargenDokBearbeiten"));
    const QString titel = Modus == 0 ? QStringLiteral("Charge: Dokument zuordnen") : QStringLiteral("Charge: Dokument bearbeiten");
    setCaption(titel);
    resize(520, 220);
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Dokument zu Chargennummer %1").arg(ChargenNr), this));
    auto* f = new QFormLayout;
    cbKlasse = benannt(new QComboBox(this), "cbKlasse");
    edDateiname = benannt(new QLineEdit(this), "edDateiname");
    btnDatei = fensterbau::knopf(this, QStringLiteral("btnDatei"), QStringLiteral("..."));
    cbErfassung = benannt(new QCheckBox(QStringLiteral("Dokumentenerfassung"), this), "cbErfassung");
    auto* datei = new QHBoxLayout;
    datei->addWidget(edDateiname, 1);
    datei->addWidget(btnDatei);
    f->addRow(QStringLiteral("Dokumentenklasse"), cbKlasse);
    f->addRow(QStringLiteral("Dateiname"), datei);
    f->addRow(QString(), cbErfassung);
    v->addLayout(f);
    auto* k = new QHBoxLayout;
    btnUebernehmen = fensterbau::knopf(this, QStringLiteral("btnUebernehmen"), QStringLiteral("Übernehmen"));
    btnAbbrechen = fensterbau::knopf(this, QStringLiteral("btnAbbrechen"), QStringLiteral("Abbrechen"));
    k->addStretch();
    k->addWidget(btnUebernehmen);
    k->addWidget(btnAbbrechen);
    v->addLayout(k);
    setCancelButton(btnAbbrechen);

    // Gives a new document its batch. When an existing document is edited, the record read further
    // down replaces the whole structure.
    m_dokument.CHARGENNUMMER = ChargenNr;
    m_ordner = chargendokumente::Ordner(
        _dataGlobal ? _dataGlobal->Chargen_Dokumetenablage_Datei_Stammverzeichnis : QString(), ChargenNr);
    // Without a folder there is nowhere to put a file. The dialog still opens, but its accept
    // button is disabled, so it can just be cancelled, and neither classes nor documents are read.
    if (m_ordner.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es wurde kein Stammverzeichnis zur Ablage von Dokumenten zu Chargen angegeben.\r\n"
                                           "Bitte brechen Síe den aktuellen Vorgang ab und überprüfen Sie die "
                                           "Grundeinstellungen."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        btnUebernehmen->setEnabled(false);
    } else {
        try {
            m_klassen = chargendokumente::Klassen(ta_Lokal);
            if (Modus == 1)
                for (const TChargenDokument& d : chargendokumente::Dokumente(ta_Lokal, ChargenNr))
                    if (d.NUMMER == Nummer)
                        m_dokument = d;
        } catch (const std::exception& e) {
            fehler(QStringLiteral("TFChargenDokBearbeiten.FormShow()"),
                   QStringLiteral("Problem beim Ermitteln der Dokumentendaten.\r\n"), e);
        }
    }
    for (const TChargenDokKlasse& c : m_klassen)
        cbKlasse->addItem(c.KLASSENNAME, c.NUMMER);
    // Qt selects the first entry by itself when a box is filled. Clearing the choice makes the
    // user pick a class deliberately, and Uebernehmen can recognise -1 as "none chosen".
    cbKlasse->setCurrentIndex(-1);
    if (Modus == 1) {
        // The box was filled in the order of `m_klassen`, so an index into one is valid for the
        // other. maske() depends on this too, so the box must not be sorted on its own.
        for (int i = 0; i < m_klassen.size(); ++i)
            if (m_klassen[i].NUMMER == m_dokument.DOKUMENT_KLASSE_NR)
                cbKlasse->setCurrentIndex(i);
        // `m_klasseIndex` holds the class whose mask shaped the current file name, and `m_gemerkt`
        // the name under which the file was stored. Both are needed later to form a new name and
        // to find the old file.
        m_klasseIndex = cbKlasse->currentIndex();
        edDateiname->setText(m_dokument.DATEINAME);
        m_gemerkt = m_dokument.DATEINAME;
        cbErfassung->setChecked(m_dokument.DOKUMENT_ERFASSUNG == QLatin1String("J"));
    }
    // Connected after the fields are filled on purpose: a document stored with a file name but
    // with "N" would otherwise have its box ticked just by opening the dialog. From here on, each
    // change of the name sets the box, and clearing the name unticks it.
    connect(edDateiname, &QLineEdit::textChanged, this,
            [this](const QString& t) { cbErfassung->setChecked(!t.isEmpty()); });
    // The signal `activated` comes from the user's choice only, so the setCurrentIndex calls in
    // the code do not set off another renaming.
    connect(cbKlasse, &QComboBox::activated, this, [this](int i) { Klasse_Waehlen(i); });
    connect(btnDatei, &QPushButton::clicked, this, [this] {
        const QString datei = QFileDialog::getOpenFileName(this, QStringLiteral("Dokument zu Charge auswählen"), m_ordner,
                                                           QStringLiteral("PDF-Datei (*.pdf)"));
        // An empty path means that the file dialog was cancelled; source and name then stay as
        // they were.
        if (!datei.isEmpty()) {
            _Datei_Setzen(datei);
            m_gemerkt = edDateiname->text();
        }
    });
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrCancel);
        close();
    });
}

// An index outside the list, such as -1 while no class is chosen, gives an empty mask, so callers
// need no check of their own.
QString TFChargenDokBearbeiten::maske(int Index) const
{
    return Index >= 0 && Index < m_klassen.size() ? m_klassen[Index].DATEINAME_MASKE : QString();
}

// Keeps the full path as the source to be stored later and shows just the name it will get, formed
// from batch number, class mask and file. The file itself is not touched until Uebernehmen.
void TFChargenDokBearbeiten::_Datei_Setzen(const QString& Datei)
{
    m_quelle = Datei;
    edDateiname->setText(chargendokumente::Gespeicherter_Name(m_chargenNr, maske(cbKlasse->currentIndex()), Datei));
}

void TFChargenDokBearbeiten::Klasse_Waehlen(int Index)
{
    cbKlasse->setCurrentIndex(Index);
    // Without a name there is nothing to rename; the new class is still remembered below.
    if (!edDateiname->text().trimmed().isEmpty()) {
        const QString neu =
            chargendokumente::Klasse_Wechseln(edDateiname->text(), m_chargenNr, maske(m_klasseIndex), maske(Index));
        // the source keeps its own path when a file was chosen; else the
        // stored file is renamed
        if (m_quelle.isEmpty())
            m_quelle = neu;
        edDateiname->setText(neu);
    }
    // Must come last: the renaming above needs the mask of the previous class, which is found
    // through the old index.
    m_klasseIndex = Index;
}

// Saves the record first and stores the file afterwards. Neither class nor name counts as a
// cancel; a name without a class keeps the dialog open with a message; a class without a name is
// accepted and saves a record without a file.
void TFChargenDokBearbeiten::Uebernehmen()
{
    // Cleared at the start so that the text of an earlier attempt cannot appear in a new message.
    Dateifehler.clear();
    const QString name = edDateiname->text().trimmed();
    if (cbKlasse->currentIndex() < 0 && name.isEmpty()) {
        setModalResult(mv::vcl::mrCancel);
        close();
        return;
    }
    if (cbKlasse->currentIndex() < 0) {
        info(QStringLiteral("Bitte wählen Sie eine Dokumentenklasse aus."));
        return;
    }
    m_dokument.DOKUMENT_KLASSE_NR = cbKlasse->currentData().toInt();
    m_dokument.DATEINAME = name;
    m_dokument.DOKUMENT_ERFASSUNG = cbErfassung->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
    // After a database error the dialog stays open without a result and no file is moved or
    // copied, so the user can correct the input and try again.
    try {
        QDir().mkpath(m_ordner);
        chargendokumente::Speichern(ta_Lokal, m_dokument);
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFChargenDokBearbeiten.Uebernehmen()"),
               QStringLiteral("Problem beim Speichern des Dokuments zu Chargennummer %1.\r\n").arg(m_chargenNr), e);
        return;
    }
    // The remembered name counts only if its file is really in the batch folder. A name typed by
    // hand, with no chosen source and no stored file behind it, saves the record alone and causes
    // no file error.
    const bool gemerktDa = !m_gemerkt.isEmpty() && QFileInfo::exists(QDir(m_ordner).filePath(chargendokumente::Bereinigt(m_gemerkt)));
    if (!name.isEmpty() && (!m_quelle.isEmpty() || gemerktDa)
        && !chargendokumente::Datei_Ablegen(m_ordner, m_quelle, m_gemerkt, m_dokument.DATEINAME, Dateifehler))
        mv::vcl::messageDlg(QStringLiteral("Das Dokument wurde gespeichert, die Datei aber nicht abgelegt:\r\n") + Dateifehler,
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    // Also reached when storing the file failed: the record is already saved at this point, so the
    // dialog ends as accepted and the user has seen the reason in the warning.
    setModalResult(mv::vcl::mrOk);
    close();
}
