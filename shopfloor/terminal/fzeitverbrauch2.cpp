/*
 * Collects the good quantity, scrap, minutes and remark that end an occupation, in two dialogs
 * built on one shared base. The base constructor creates the common fields but places only the two
 * quantities; the derived constructor puts edIstZeit into its own panel and calls abschliessen()
 * last to add remark, hint and buttons. On booking, verbuchen() checks the quantities, then asks
 * the derived class through minutenFehler() for an objection, then reads the minutes and hands
 * everything back. In TfZeitVerbrauch2 a pause that could not be used is remembered in
 * m_pauseFehler until that point.
 */
#include "shopfloor/terminal/fzeitverbrauch2.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/vcl/messages.h"
#include "shopfloor/daten/zeithilfen.h"
#include "shopfloor/variants/zeitdialogdaten.h"

using fensterbau::benannt;

TZeitVerbrauchMenge::TZeitVerbrauchMenge(QWidget* owner) : TZeitdialog(owner)
{
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("geben Sie die Anzahl der Gut-Teile ein:"), this));
    auto* f = new QFormLayout;
    edMenge = benannt(new QLineEdit(QStringLiteral("0"), this), "edMenge");
    edAusschuss = benannt(new QLineEdit(QStringLiteral("0"), this), "edAusschuss");
    f->addRow(QStringLiteral("(Gut-) Menge:"), edMenge);
    f->addRow(QStringLiteral("Ausschuß:"), edAusschuss);
    v->addLayout(f);
    // Both fields belong to the dialog but are in no layout yet. edIstZeit is placed by the
    // derived constructor and edBemerkung by abschliessen(); a new derived class has to do both.
    edIstZeit = benannt(new QLineEdit(QStringLiteral("0"), this), "edIstZeit");
    edBemerkung = benannt(new QPlainTextEdit(this), "edBemerkung");
    // Only the quantity gets its check on leaving here. The derived constructors add the one for
    // edAusschuss, because their messages differ and a virtual call from this constructor would
    // not reach their ausschussMeldung().
    mengeBeimVerlassen(edMenge);
}

// Appends to the end of the layout, so a derived constructor calls it after adding its panel;
// otherwise the panel would land below the buttons. The cast relies on the QVBoxLayout set in the
// base constructor.
void TZeitVerbrauchMenge::abschliessen()
{
    auto* v = static_cast<QVBoxLayout*>(layout());
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Bemerkung:"), edBemerkung);
    v->addLayout(f);
    v->addWidget(new QLabel(
        QStringLiteral("mit \"Tab\" von Feld zu Feld springen, mit \"Esc\" abbrechen, mit \"Return\" verbuchen."), this));
    knoepfeAnlegen(v);
    btnVerbuchen->setObjectName(QStringLiteral("btBuchen"));
    btnAbbrechen->setObjectName(QStringLiteral("btAbbruch"));
}

bool TZeitVerbrauchMenge::verbuchen()
{
    if (!mengePruefen(edMenge) || !mengePruefen(edAusschuss, true, ausschussMeldung()))
        return false;
    // An objection from the derived class wins over the check of the number. Unreadable and
    // negative minutes share one message, and since a missing value always fills fehler, minuten
    // holds a number once this block is passed.
    QString fehler = minutenFehler();
    const std::optional<int> minuten = zeitdialog::minutenLesen(edIstZeit->text());
    if (fehler.isEmpty() && (!minuten || *minuten < 0))
        fehler = QStringLiteral("Achtung !\r\nnegative Zeit !!!");
    if (!fehler.isEmpty()) {
        mv::vcl::messageDlg(fehler, mv::vcl::MsgType::Error, mv::vcl::mbOK);
        edIstZeit->setFocus();
        return false;
    }
    // The minutes are written anew from the parsed number, so any formatting in the field is
    // dropped. The quantities go back as typed text, with "0" for an empty field.
    zurueckgeben(TAuswahl(QString::number(*minuten), edMenge->text().isEmpty() ? QStringLiteral("0") : edMenge->text(),
                          edAusschuss->text().isEmpty() ? QStringLiteral("0") : edAusschuss->text()),
                 0, edBemerkung->toPlainText());
    return true;
}

// The word stands where verbuchen() puts the minutes, so a caller has to test for it before
// reading a number.
TAuswahl TZeitVerbrauchMenge::abbruchWerte() const
{
    return TAuswahl(QStringLiteral("Abbruch"), QStringLiteral("0"), QStringLiteral("0"));
}

// --- TfZeitVerbrauch2 ------------------------------------------------------------------------

TfZeitVerbrauch2::TfZeitVerbrauch2(QWidget* owner) : TZeitVerbrauchMenge(owner)
{
    setObjectName(QStringLiteral("fZeitVerbrauch2"));
    setClassName(QStringLiteral("TfZeitVerbrauch2"));
    setCaption(QStringLiteral("Zeitverbrauch und Menge buchen"));
    // The same text as in ausschussMeldung(), so leaving the field and booking complain alike;
    // change both together.
    mengeBeimVerlassen(edAusschuss, true, QStringLiteral("fehlerhafte Ausschuss-Menge !"));
    auto* panel = benannt(new QGroupBox(QStringLiteral("berechneter Zeitverbrauch :"), this), "pnlZeit");
    auto* f = new QFormLayout(panel);
    edVon = benannt(new QLineEdit(panel), "edVon");
    edBis = benannt(new QLineEdit(panel), "edBis");
    edSollZeit = benannt(new QLineEdit(panel), "edSollZeit");
    for (QLineEdit* e : {edVon, edBis, edSollZeit}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    edPause = benannt(new QLineEdit(QStringLiteral("0"), panel), "edPause");
    f->addRow(QStringLiteral("von "), edVon);
    f->addRow(QStringLiteral("bis"), edBis);
    f->addRow(QStringLiteral("= Minuten"), edSollZeit);
    f->addRow(QStringLiteral("- Pause:"), edPause);
    f->addRow(QStringLiteral("tatsächlicher Zeitverbrauch:"), edIstZeit);
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
    abschliessen();
    connect(edPause, &QLineEdit::editingFinished, this, &TfZeitVerbrauch2::_IstZeit_rechnen);
}

// Start has to be set before the dialog is shown. The clock is read once, so the displayed end and
// the minutes belong to the same moment.
void TfZeitVerbrauch2::doShow()
{
    TZeitVerbrauchMenge::doShow();
    const QDateTime jetzt = Jetzt();
    const int minuten = zeiterfassung::laufMinuten(Start, jetzt);
    edVon->setText(zeitdialog::uhrzeit(Start));
    edBis->setText(zeitdialog::uhrzeit(jetzt));
    edSollZeit->setText(zeitdialog::minutenText(minuten));
    edIstZeit->setText(zeitdialog::minutenText(minuten));
    edPause->setText(QStringLiteral("0"));
    edMenge->setFocus();
}

// Always subtracts from the proposal in edSollZeit and not from edIstZeit, so corrections do not
// add up: with 480 proposed, a pause of 30 gives 450, and changing it to 45 gives 435, not 405.
// Minutes typed by hand are overwritten.
void TfZeitVerbrauch2::_IstZeit_rechnen()
{
    if (edPause->text().isEmpty())
        return;
    const TErgebnis<int> ist = zeitdialog::istZeit(edSollZeit->text(), edPause->text());
    // The message is only kept here; minutenFehler() passes it to verbuchen(), which refuses to
    // book. A later valid pause clears it. On failure edIstZeit keeps its last value.
    m_pauseFehler = ist ? QString() : ist.Meldung();
    if (ist)
        edIstZeit->setText(QString::number(*ist));
}

// --- TfZeitverbrauch3 ------------------------------------------------------------------------

TfZeitverbrauch3::TfZeitverbrauch3(QWidget* owner) : TZeitVerbrauchMenge(owner)
{
    setObjectName(QStringLiteral("fZeitverbrauch3"));
    setClassName(QStringLiteral("TfZeitverbrauch3"));
    setCaption(QStringLiteral("Zeitverbrauch bei Mehrfachbelegung"));
    mengeBeimVerlassen(edAusschuss);
    auto* v = static_cast<QVBoxLayout*>(layout());
    v->insertWidget(0, new QLabel(QStringLiteral("Mehrfachbelegung einer Maschine"), this));
    auto* panel = benannt(new QGroupBox(QStringLiteral("bei Mehrfachbelegung einer Maschine:"), this), "pnlZeit");
    auto* f = new QFormLayout(panel);
    f->addRow(new QLabel(QStringLiteral("Zeitverbrauch = Vorgabezeit x Menge"), panel));
    f->addRow(QStringLiteral("Zeitverbrauch für Auftrag:"), edIstZeit);
    // Without a range the validator still accepts a minus sign, so the check for negative minutes
    // in verbuchen() remains necessary.
    edIstZeit->setValidator(new QIntValidator(edIstZeit));
    v->addWidget(panel);
    abschliessen();
}

void TfZeitverbrauch3::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Enter in a quantity moves on to the minutes, from there it books
    if ((args.key == Qt::Key_Return || args.key == Qt::Key_Enter) && (edMenge->hasFocus() || edAusschuss->hasFocus())) {
        edIstZeit->setFocus();
        args.handled = true;
        return;
    }
    TZeitVerbrauchMenge::keyDown(args);
}
