// The editor dialogs of the overall disposition.
#include "disposition/gesamtdispo/dialoge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "platform/richtext/rtf.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;
using namespace mv::vcl;

namespace {

// The earliest date, 01.01.1900, stands for "no date". QDateEdit has no empty state of its own,
// but it shows the special value text while it is at its minimum. That text is one blank because
// Qt takes an empty one as "no special text" and would then show the date itself.
QDateEdit* dialogDatum(QWidget* owner, const char* name)
{
    auto* d = benannt(new QDateEdit(owner), name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setDate(d->minimumDate());
    return d;
}
QDate dialogDatumVon(const QDateEdit* d) { return d->date() == d->minimumDate() ? QDate() : d->date(); }
// The counterpart of dialogDatumVon: an invalid date moves the field to its minimum, which shows
// as blank. Both must agree with the minimum set in dialogDatum.
void dialogDatumSetzen(QDateEdit* d, const QDate& x) { d->setDate(x.isValid() ? x : d->minimumDate()); }

// Fixed at two decimals with a decimal comma and no thousands separator: 7.5 becomes "7,50", 1200
// becomes "1200,00".
QString zahlText(double x) { return QString::number(x, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Reads a whole number from a field. Blanks around it are ignored and an empty field counts as 0.
// Anything else that toInt refuses, such as "12a" or "1,5", is reported, the field gets the focus
// and the result is false; wert is then 0 and must not be used.
bool ganzzahl(QLineEdit* e, int& wert)
{
    bool ok = false;
    wert = e->text().trimmed().isEmpty() ? 0 : e->text().trimmed().toInt(&ok);
    // For an empty field toInt was not called, so ok is still false from its initialisation and
    // has to be set here. Without this an empty field would be reported as an error.
    if (e->text().trimmed().isEmpty())
        ok = true;
    if (!ok) {
        messageDlg(QStringLiteral("'") + e->text().trimmed() + QStringLiteral("' ist kein gültiger Integerwert."),
                   MsgType::Error, mbOK);
        e->setFocus();
    }
    return ok;
}

// The same contract as ganzzahl for numbers with decimals: empty is 0, a refused text is reported
// and focused, and the caller has to stop on false.
bool kommazahl(QLineEdit* e, double& wert)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty()) {
        wert = 0;
        return true;
    }
    const bool ok = mv::text::tryStrToFloat(t, wert);
    if (!ok) {
        messageDlg(QStringLiteral("'") + t + QStringLiteral("' ist kein gültiger Gleitkommawert."), MsgType::Error, mbOK);
        e->setFocus();
    }
    return ok;
}

// F5 (and Enter where it asks) saves, Escape cancels
bool dialogTaste(QEvent* e, bool enterSpeichert, const std::function<void()>& speichern,
                 const std::function<void()>& abbrechen)
{
    // Everything but a key press is left alone. The check also has to stand before the cast below,
    // which is valid only for key events.
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter, so
    // both are asked for. Modifiers are not looked at: Shift+Enter counts as Enter too.
    if (k->key() == Qt::Key_F5 || (enterSpeichert && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))) {
        speichern();
        // True means the key is used up, even if the save was refused. The event filters pass this
        // on to Qt, which then keeps the key from the field.
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        abbrechen();
        return true;
    }
    return false;
}

} // namespace

// --- the operation editor --------------------------------------------------------------------

TFArbeitsgang_Editierdialog::TFArbeitsgang_Editierdialog(T_dataDisposition* Dispo, QWidget* owner)
    : TFQuorForm_MV(owner), m_dispo(Dispo)
{
    setObjectName(QStringLiteral("FArbeitsgang_Editierdialog"));
    setClassName(QStringLiteral("TFArbeitsgang_Editierdialog"));
    setCaption(QStringLiteral("Arbeitsgang "));
    auto* v = new QVBoxLayout(this);
    auto* kopf = benannt(new QLabel(QStringLiteral("Arbeitsgang bearbeiten"), this), "lbl_Kopf");
    v->addWidget(kopf);
    v->addWidget(new QLabel(QStringLiteral("Editieren Sie hier den gewählten Arbeitsgang. Mit F5 können Sie die Daten "
                                           "speichern oder mit ESC verwerfen."),
                            this));
    auto* f = new QFormLayout;
    edPosition = benannt(new QLineEdit(this), "edPosition");
    edKostenstelle = benannt(new QLineEdit(this), "edKostenstelle");
    edArbeitsgang = benannt(new QTextEdit(this), "edArbeitsgang");
    edRuestzeit = benannt(new QLineEdit(this), "edRuestzeit");
    edFertigungszeit = benannt(new QLineEdit(this), "edFertigungszeit");
    edStarttermin = dialogDatum(this, "edStarttermin");
    edEndetermin = dialogDatum(this, "edEndetermin");
    edProgrammWerkzeug = benannt(new QLineEdit(this), "edProgrammWerkzeug");
    edTopsauftrag = benannt(new QLineEdit(this), "edTopsauftrag");
    edErledigt = benannt(new QCheckBox(this), "edErledigt");
    f->addRow(QStringLiteral("Position"), edPosition);
    f->addRow(QStringLiteral("Kostenstelle"), edKostenstelle);
    f->addRow(QStringLiteral("Arbeitsgang"), edArbeitsgang);
    f->addRow(QStringLiteral("Rüstzeit"), edRuestzeit);
    f->addRow(QStringLiteral("Fertigungszeit"), edFertigungszeit);
    f->addRow(QStringLiteral("Termin Start"), edStarttermin);
    f->addRow(QStringLiteral("Termin Ende"), edEndetermin);
    f->addRow(QStringLiteral("Programm/Werkz."), edProgrammWerkzeug);
    f->addRow(QStringLiteral("Topsauftrag"), edTopsauftrag);
    f->addRow(QStringLiteral("Erledigt"), edErledigt);
    v->addLayout(f);
    auto* b = new QHBoxLayout;
    BtnSpeichern = fensterbau::knopf(this, QStringLiteral("BtnSpeichern"), QStringLiteral("Speichern F5"));
    BtnSpeichern->setToolTip(QStringLiteral("Daten speichern"));
    BtnAbbrechen = fensterbau::knopf(this, QStringLiteral("BtnAbbrechen"), QStringLiteral("Abbrechen"));
    BtnAbbrechen->setToolTip(QStringLiteral("Abbrechen und schließen"));
    b->addWidget(BtnSpeichern);
    b->addWidget(BtnAbbrechen);
    v->addLayout(b);
    connect(BtnSpeichern, &QPushButton::clicked, this, [this] { BtnSpeichernClick(); });
    // Cancelling only sets the result. Nothing is written and the typed values are not checked, so
    // a half-filled field cannot hold the user back.
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    // the form sees the keys before its fields, the text field included
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // Fills the form from a default record, so that the fields and the remembered number, part and
    // text have defined contents even before a caller hands over an operation.
    Setzen(TDispoArbeitsgang());
}

// Loads an operation into the fields and remembers what the fields do not show: its number, the
// part it belongs to and its text as stored. Spalte names the database column whose field gets the
// focus, so the dialog can open on the cell the user picked.
void TFArbeitsgang_Editierdialog::Setzen(const TDispoArbeitsgang& Ag, const QString& Spalte)
{
    // This number later decides how the record is saved: 0 means a new operation that is inserted,
    // any other value updates the existing one.
    m_nummer = Ag.Nummer;
    m_teileID = Ag.TeileID;
    edPosition->setText(QString::number(Ag.AgPos));
    edKostenstelle->setText(QString::number(Ag.KostSt));
    // the text as stored (rich text of the work plan or plain), kept when
    // it is not changed
    m_arbgang = Ag.Arbgang;
    mv::richtext::setRtf(edArbeitsgang->document(), Ag.Arbgang);
    // Loading the text must not count as an edit. BtnSpeichernClick looks at this flag to decide
    // whether to write back the stored text or the one in the field.
    edArbeitsgang->document()->setModified(false);
    edRuestzeit->setText(zahlText(Ag.RZeit));
    edFertigungszeit->setText(zahlText(Ag.FZeit));
    dialogDatumSetzen(edStarttermin, Ag.Starttermin);
    dialogDatumSetzen(edEndetermin, Ag.Termin);
    edProgrammWerkzeug->setText(Ag.ProgWerkzeug);
    edTopsauftrag->setText(QString::number(Ag.TopsAuftrag));
    edErledigt->setChecked(Ag.Erledigt == QLatin1String("J"));
    // Keyed by column name in capitals, and Spalte is converted to match. A name that is not
    // listed yields a null pointer, and the focus stays where it is.
    const QHash<QString, QWidget*> felder{
        {QStringLiteral("AGPOS"), edPosition},           {QStringLiteral("KOSTST"), edKostenstelle},
        {QStringLiteral("ARBGANG"), edArbeitsgang},      {QStringLiteral("RZEIT"), edRuestzeit},
        {QStringLiteral("FZEIT"), edFertigungszeit},     {QStringLiteral("STARTTERMIN"), edStarttermin},
        {QStringLiteral("TERMIN"), edEndetermin},        {QStringLiteral("PROGWERKZEUG"), edProgrammWerkzeug},
        {QStringLiteral("TOPSAUFTRAG"), edTopsauftrag},  {QStringLiteral("ERLEDIGT"), edErledigt}};
    if (QWidget* w = felder.value(Spalte.toUpper()))
        w->setFocus();
}

// Checks the fields, then inserts or updates through the disposition object. Returns true, and
// closes with mrOk, only when the write succeeded; in the other cases the dialog stays open.
bool TFArbeitsgang_Editierdialog::BtnSpeichernClick()
{
    int pos = 0, kst = 0, tops = 0;
    double rzeit = 0, fzeit = 0;
    // The chain stops at the first field that is refused, so the user gets one message at a time
    // and the focus rests on the field it speaks of. Nothing has been written by then.
    if (!ganzzahl(edPosition, pos) || !ganzzahl(edKostenstelle, kst) || !kommazahl(edRuestzeit, rzeit)
        || !kommazahl(edFertigungszeit, fzeit) || !ganzzahl(edTopsauftrag, tops))
        return false;
    // Three cases: an untouched text goes back exactly as stored, so no conversion can alter it;
    // an edited one is written as rich text if the stored one was rich text, otherwise as plain
    // text. In the last case formatting in the field is lost.
    const QString text = !edArbeitsgang->document()->isModified() ? m_arbgang
                         : mv::richtext::isRtf(m_arbgang)          ? mv::richtext::toRtf(edArbeitsgang->document())
                                                                   : edArbeitsgang->toPlainText();
    bool ok = false;
    // Both branches hand over the same values in the same order. The update names the record by
    // its number in addition, while the insert needs only the part it belongs to.
    if (m_nummer != 0) {
        ok = _Ergebnis_Zeigen(m_dispo->_Arbeitsgang_Aendern(m_nummer, m_teileID, pos, kst, text, rzeit, fzeit,
                                                            dialogDatumVon(edStarttermin), dialogDatumVon(edEndetermin),
                                                            edProgrammWerkzeug->text(), tops, edErledigt->isChecked()),
                              QStringLiteral("T_dataDisposition._Arbeitsgang_Aendern()"));
    } else {
        const TErgebnis<int> neu = m_dispo->_Arbeitsgang_Einfuegen(
            m_teileID, pos, kst, text, rzeit, fzeit, dialogDatumVon(edStarttermin), dialogDatumVon(edEndetermin),
            edProgrammWerkzeug->text(), tops, edErledigt->isChecked());
        ok = _Ergebnis_Zeigen(neu, QStringLiteral("T_dataDisposition._Arbeitsgang_Einfuegen()"));
        // The new number is kept, so saving this dialog again would update the record instead of
        // inserting a second one. After a failed insert it falls back to 0 and the next try
        // inserts again.
        m_nummer = neu.wertOder(0);
    }
    // a failed write is reported: the typed values stay for another try
    if (!ok)
        return false;
    setModalResult(mrOk);
    return true;
}

// Installed on the child widgets, so it sees a key before the focused one does. Enter saves here,
// in the multi-line text field as well, where it therefore does not start a new line.
bool TFArbeitsgang_Editierdialog::eventFilter(QObject* o, QEvent* e)
{
    if (dialogTaste(e, true, [this] { BtnSpeichernClick(); }, [this] { setModalResult(mrCancel); }))
        return true;
    return TFQuorForm_MV::eventFilter(o, e);
}

// --- the node detail ------------------------------------------------------------------------

TFDisposition_EditierDialog::TFDisposition_EditierDialog(TGesamtDispoDienst* Dienst, QWidget* owner)
    : TFQuorForm_MV(owner), m_dienst(Dienst)
{
    setObjectName(QStringLiteral("FDisposition_EditierDialog"));
    setClassName(QStringLiteral("TFDisposition_EditierDialog"));
    setCaption(QStringLiteral("Disposition Detail"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Editieren Sie hier den gewählten Dispositioneintrag. Mit F5 können Sie die "
                                           "Daten speichern oder mit ESC verwerfen."),
                            this));
    auto* hinweis = benannt(new QLabel(QStringLiteral("Ändern Sie hier den Eintrag in der Disposition. \r\nEinige Felder "
                                                      "sind nicht editierbar.\r\nEine Änderung der Bedarfsmenge oder des "
                                                      "Termins ändert nicht den Bedarf von Unterteilen !"),
                                       this),
                            "lbl_Hinweis");
    v->addWidget(hinweis);
    auto* f = new QFormLayout;
    cbArt = benannt(new QComboBox(this), "cbArt");
    cbArt->addItems({QStringLiteral("Artikel"), QStringLiteral("Material")});
    // The kind is shown but cannot be changed by the user. Setzen chooses it from the record, and
    // the list button follows it.
    cbArt->setEnabled(false);
    f->addRow(QStringLiteral("Art"), cbArt);
    lblTeileNr = benannt(new QLabel(QStringLiteral("Artikel-Nr."), this), "lblTeileNr");
    edTeileNr = benannt(new QLineEdit(this), "edTeileNr");
    // Typing a number is ruled out; another part is chosen through the list button, which fills
    // number and description together.
    edTeileNr->setReadOnly(true);
    btn_Liste_Artikel_Material =
        fensterbau::knopf(this, QStringLiteral("btn_Liste_Artikel_Material"), QStringLiteral("Liste F8"));
    btn_Liste_Artikel_Material->setToolTip(QStringLiteral("andere Artikel- / Material-Nr. wählen"));
    auto* nr = new QHBoxLayout;
    nr->addWidget(edTeileNr);
    nr->addWidget(btn_Liste_Artikel_Material);
    f->addRow(lblTeileNr, nr);
    edBezeichnung = benannt(new QTextEdit(this), "edBezeichnung");
    edBezeichnung->setReadOnly(true);
    f->addRow(QStringLiteral("Bezeichnung"), edBezeichnung);
    edBedarfsmenge = benannt(new QLineEdit(this), "edBedarfsmenge");
    edReservierungsmenge = benannt(new QLineEdit(this), "edReservierungsmenge");
    edZuteilungsmenge = benannt(new QLineEdit(this), "edZuteilungsmenge");
    // The allocated quantity is for display only. BtnSpeichernClick does not hand it on.
    edZuteilungsmenge->setReadOnly(true);
    edFertigen_bestellen = benannt(new QLineEdit(this), "edFertigen_bestellen");
    edTermin = dialogDatum(this, "edTermin");
    cbDisponiert = benannt(new QCheckBox(QStringLiteral("Disponiert"), this), "cbDisponiert");
    f->addRow(QStringLiteral("Bedarf"), edBedarfsmenge);
    f->addRow(QStringLiteral("Reservierung"), edReservierungsmenge);
    f->addRow(QStringLiteral("Zuteilung"), edZuteilungsmenge);
    f->addRow(QStringLiteral("Fertigen/Bestellen"), edFertigen_bestellen);
    f->addRow(QStringLiteral("Termin"), edTermin);
    f->addRow(cbDisponiert);
    f->addRow(new QLabel(QStringLiteral("Bedarfsliste:"), this));
    f->addRow(new QLabel(QStringLiteral("Den Eintrag in der Bedarfsliste können Sie hier in Menge und Termin ändern "
                                        "oder neu eintragen."),
                         this));
    lblBedarfsliste = benannt(new QLabel(this), "lblBedarfsliste");
    f->addRow(lblBedarfsliste);
    edBedarfsliste_Menge = benannt(new QLineEdit(this), "edBedarfsliste_Menge");
    edBedarfsliste_Termin = dialogDatum(this, "edBedarfsliste_Termin");
    f->addRow(QStringLiteral("Menge"), edBedarfsliste_Menge);
    f->addRow(QStringLiteral("Termin"), edBedarfsliste_Termin);
    v->addLayout(f);
    auto* b = new QHBoxLayout;
    BtnSpeichern = fensterbau::knopf(this, QStringLiteral("BtnSpeichern"), QStringLiteral("Speichern F5"));
    BtnAbbrechen = fensterbau::knopf(this, QStringLiteral("BtnAbbrechen"), QStringLiteral("Abbrechen"));
    b->addWidget(BtnSpeichern);
    b->addWidget(BtnAbbrechen);
    v->addLayout(b);
    connect(BtnSpeichern, &QPushButton::clicked, this, [this] { BtnSpeichernClick(); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(btn_Liste_Artikel_Material, &QPushButton::clicked, this,
            &TFDisposition_EditierDialog::btn_Liste_Artikel_MaterialClick);
    // A number of one kind says nothing for the other, so number and description are emptied when
    // the kind changes. The connection is made after addItems, which already moves the index from
    // -1 to 0 and would otherwise trigger it.
    connect(cbArt, &QComboBox::currentIndexChanged, this, [this](int i) {
        lblTeileNr->setText(i == 1 ? QStringLiteral("Material-Nr.") : QStringLiteral("Artikel-Nr."));
        edTeileNr->clear();
        edBezeichnung->clear();
    });
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Shows an entry and its line in the requirements list. Unlike the operation editor, the
// constructor loads no record, so this has to run before a save: m_detail is what tells the
// service which entry is meant.
void TFDisposition_EditierDialog::Setzen(const TDispoDetail& Detail, const QString& Spalte)
{
    m_detail = Detail;
    const bool material = Detail.TeileArt == QLatin1String("M");
    {
        // Keeps the index handler from running, so it cannot empty the fields, whatever order they
        // are filled in. The label, which the handler would otherwise adapt, is therefore set by
        // hand below.
        const QSignalBlocker sperre(cbArt);
        cbArt->setCurrentIndex(material ? 1 : 0);
    }
    lblTeileNr->setText(material ? QStringLiteral("Material-Nr.") : QStringLiteral("Artikel-Nr."));
    edTeileNr->setText(Detail.TeileNr);
    edBezeichnung->setPlainText(Detail.Bezeichnung);
    // Up to twelve significant digits without trailing zeros, unlike zahlText: 12.5 becomes "12,5"
    // and 10 stays "10". Quantities are thus not cut to two decimals when they are shown and saved
    // again.
    auto zahl = [](double x) { return QString::number(x, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(',')); };
    edBedarfsmenge->setText(zahl(Detail.Bedarf));
    edReservierungsmenge->setText(zahl(Detail.Reservierungsmenge));
    edZuteilungsmenge->setText(zahl(Detail.Zuteilungsmenge));
    edFertigen_bestellen->setText(zahl(Detail.Fertigungsmenge));
    dialogDatumSetzen(edTermin, Detail.Termin);
    cbDisponiert->setChecked(Detail.Disponiert == QLatin1String("J"));
    edBedarfsliste_Menge->setText(zahl(Detail.Anforderungsmenge));
    dialogDatumSetzen(edBedarfsliste_Termin, Detail.Anforderungstermin);
    // Only the label depends on whether a requirements entry exists. Quantity and date below it
    // stay editable in both cases, as the user may also enter a new one.
    lblBedarfsliste->setText(Detail.Anforderungnummer > 0 ? QStringLiteral("angefordert über Bedarfsliste.")
                                                          : QStringLiteral("nicht eingetragen."));
    const QHash<QString, QWidget*> felder{{QStringLiteral("TEILENR"), edTeileNr},
                                          {QStringLiteral("BEDARF"), edBedarfsmenge},
                                          {QStringLiteral("RESERVIERUNGSMENGE"), edReservierungsmenge},
                                          {QStringLiteral("ZUTEILUNGSMENGE"), edZuteilungsmenge},
                                          {QStringLiteral("FERTIGUNGSMENGE"), edFertigen_bestellen},
                                          {QStringLiteral("TERMIN"), edTermin},
                                          {QStringLiteral("ANFORDERUNGSMENGE"), edBedarfsliste_Menge},
                                          {QStringLiteral("ANFORDERUNGSTERMIN"), edBedarfsliste_Termin},
                                          {QStringLiteral("DISPONIERT"), cbDisponiert}};
    if (QWidget* w = felder.value(Spalte.toUpper()))
        w->setFocus();
}

// Lets the user pick another part of the shown kind. Materials have whole numbers and articles
// have text numbers, hence the two branches. Only the fields change; the choice reaches the
// service when the user saves.
void TFDisposition_EditierDialog::btn_Liste_Artikel_MaterialClick()
{
    if (cbArt->currentIndex() == 1) {
        int nr = 0;
        // A cancelled list or a number that is not positive leaves the old number and description
        // standing.
        if (!_Materialliste_Auswahl(nr) || nr <= 0)
            return;
        edTeileNr->setText(QString::number(nr));
        const TErgebnis<QString> b = m_dienst->Engine()->_Material_Bezeichnung(nr);
        // If the description cannot be read, this reports it. The chosen number stays and the
        // description becomes empty, so the old part's text does not remain beside the new number.
        _Ergebnis_Zeigen(b, QStringLiteral("T_dataDisposition._Material_Bezeichnung()"));
        edBezeichnung->setPlainText(b.wertOder(QString()));
    } else {
        QString nr;
        if (!_Artikelliste_Auswahl(nr) || nr.trimmed().isEmpty())
            return;
        edTeileNr->setText(nr.trimmed());
        edBezeichnung->setPlainText(m_dienst->Artikel_Bezeichnung(nr.trimmed()));
    }
}

// Hands the typed values to the service together with the record as loaded. The quantities travel
// as text and are not checked here, unlike in the operation editor; a complaint comes back as the
// message.
bool TFDisposition_EditierDialog::BtnSpeichernClick()
{
    TDispoDetailEingabe e;
    e.TeileNr = edTeileNr->text();
    e.Bedarf = edBedarfsmenge->text();
    e.Reservierung = edReservierungsmenge->text();
    e.Fertigung = edFertigen_bestellen->text();
    e.Anforderungsmenge = edBedarfsliste_Menge->text();
    e.Termin = dialogDatumVon(edTermin);
    e.Anforderungstermin = dialogDatumVon(edBedarfsliste_Termin);
    e.Disponiert = cbDisponiert->isChecked();
    QString meldung;
    try {
        meldung = m_dienst->Detail_Speichern(m_detail, e);
    } catch (const std::exception& x) {
        meldung = QStringLiteral("Fehler beim Speichern der Disposition ") + QString::fromUtf8(x.what());
    }
    // An empty message is the sign of success; any text means the entry counts as not saved.
    if (!meldung.isEmpty()) {
        // The wording decides the kind of message: a text beginning with "Bitte" is a warning, any
        // other an error. Rewording such a text at its source therefore changes how it is shown
        // here.
        messageDlg(meldung, meldung.startsWith(QLatin1String("Bitte")) ? MsgType::Warning : MsgType::Error, mbCancel);
        return false;
    }
    setModalResult(mrOk);
    return true;
}

// Here Enter does not save; F5 and the button do. dialogTaste lets Enter through, and it goes on
// to the base class like any other key.
bool TFDisposition_EditierDialog::eventFilter(QObject* o, QEvent* e)
{
    if (dialogTaste(e, false, [this] { BtnSpeichernClick(); }, [this] { setModalResult(mrCancel); }))
        return true;
    return TFQuorForm_MV::eventFilter(o, e);
}
