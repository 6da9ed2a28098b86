/*
 * Closes a run: shows start, end and minutes, takes the quantity and remark, and hands them back.
 * The base class builds the shared fields and does the booking check; each derived form adds its
 * own fields and buttons and works out the minutes when shown. The caller sets Start and the order
 * or work centre before the show. One variant subtracts a typed pause and can save the production
 * info, the other takes net minutes from the data layer.
 */
#include "shopfloor/terminal/fzeitverbrauch.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/vcl/messages.h"
#include "shopfloor/daten/zeithilfen.h"
#include "shopfloor/variants/zeitdialogdaten.h"

using fensterbau::benannt;

namespace {

QLineEdit* nurLesenFeld(QWidget* eltern, const char* name)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    e->setReadOnly(true);
    return e;
}

} // namespace

// The base adds no buttons: each derived constructor calls knoepfeAnlegen last, so that they land
// below its own widgets. The time form has to stay the first layout item, because TfZeitVerbrauch
// fetches it by index 0.
TZeitVerbrauchBasis::TZeitVerbrauchBasis(QWidget* owner, bool mitPause)
    : TZeitdialog(owner), m_daten(std::make_unique<TZeitdialogDaten>(fensterbau::transaktion(this, "ta_Zeitverbrauch")))
{
    setCaption(QStringLiteral("Zeitverbrauch und Menge buchen"));
    auto* v = new QVBoxLayout(this);
    auto* zeit = new QFormLayout;
    edVon = nurLesenFeld(this, "edVon");
    edBis = nurLesenFeld(this, "edBis");
    edIstZeit = benannt(new QLineEdit(this), "edIstZeit");
    zeit->addRow(QStringLiteral("von "), edVon);
    zeit->addRow(QStringLiteral("bis"), edBis);
    // With a pause row this field holds the result after the pause, and the label for the
    // calculated time goes to edSollZeit instead.
    zeit->addRow(mitPause ? QStringLiteral("tatsächlicher Zeitverbrauch:") : QStringLiteral("berechneter Zeitverbrauch :"),
                 edIstZeit);
    v->addLayout(zeit);
    v->addWidget(new QLabel(QStringLiteral("geben Sie die bearbeitete Menge ein:"), this));
    auto* menge = new QFormLayout;
    edMenge = benannt(new QLineEdit(this), "edMenge");
    edBemerkung = benannt(new QLineEdit(this), "edBemerkung");
    menge->addRow(QStringLiteral("Menge:"), edMenge);
    menge->addRow(QStringLiteral("Bemerkung:"), edBemerkung);
    v->addLayout(menge);
    mengeBeimVerlassen(edMenge, false);
}

TZeitVerbrauchBasis::~TZeitVerbrauchBasis() = default;

// Checks the quantity first, then the minutes, and hands back only if both pass. A refusal over
// the minutes returns the focus to edIstZeit.
bool TZeitVerbrauchBasis::verbuchen()
{
    if (!mengePruefen(edMenge, false))
        return false;
    // The derived form's reason comes first, so its more exact message wins over the general one
    // below.
    QString fehler = minutenFehler();
    const std::optional<int> minuten = zeitdialog::minutenLesen(edIstZeit->text());
    // Unreadable minutes get the same message as negative ones: -5 is refused, 0 passes. Past the
    // next block minuten is therefore known to hold a value, which the dereference below needs.
    if (fehler.isEmpty() && (!minuten || *minuten < 0))
        fehler = QStringLiteral("Achtung !\r\nnegative Zeit !!!");
    if (!fehler.isEmpty()) {
        mv::vcl::messageDlg(fehler, mv::vcl::MsgType::Error, mv::vcl::mbOK);
        edIstZeit->setFocus();
        return false;
    }
    // An empty quantity goes back as the text 0 and the number 0. The minutes are written from the
    // parsed number, so separators shown in the field do not reach the caller.
    const QString menge = edMenge->text().isEmpty() ? QStringLiteral("0") : edMenge->text();
    zurueckgeben(TAuswahl(QString::number(*minuten), menge), zeitdialog::mengeLesen(menge).value_or(0),
                 edBemerkung->text());
    return true;
}

// --- TfZeitVerbrauch -------------------------------------------------------------------------

TfZeitVerbrauch::TfZeitVerbrauch(QWidget* owner) : TZeitVerbrauchBasis(owner, true)
{
    setObjectName(QStringLiteral("fZeitVerbrauch"));
    setClassName(QStringLiteral("TfZeitVerbrauch"));
    auto* v = static_cast<QVBoxLayout*>(layout());
    auto* zeit = static_cast<QFormLayout*>(v->itemAt(0)->layout());
    edSollZeit = nurLesenFeld(this, "edSollZeit");
    edPause = benannt(new QLineEdit(QStringLiteral("0"), this), "edPause");
    // The base form has the rows von, bis and the actual time. Inserting at 2 and 3 puts the
    // calculated time and the pause between bis and the actual time, so the column reads as a
    // subtraction.
    zeit->insertRow(2, QStringLiteral("berechneter Zeitverbrauch :"), edSollZeit);
    zeit->insertRow(3, QStringLiteral("- Pause:"), edPause);
    reProduktionsInfo = benannt(new QTextEdit(this), "reProduktionsInfo");
    reProduktionsInfo->setAcceptRichText(false);
    auto* info = new QFormLayout;
    info->addRow(QStringLiteral("Produktions-\r\nInfo:"), reProduktionsInfo);
    v->addLayout(info);
    v->addWidget(new QLabel(
        QStringLiteral("mit \"Tab\" von Feld zu Feld springen, mit \"Esc\" abbrechen, mit \"Return\" verbuchen."), this));
    knoepfeAnlegen(v);
    // Connected after the field got its initial 0, so no calculation runs during construction.
    connect(edPause, &QLineEdit::textChanged, this, [this] { _IstZeit_rechnen(); });
}

void TfZeitVerbrauch::doShow()
{
    TZeitVerbrauchBasis::doShow();
    // The clock is read once, so the end time shown and the minutes come from the same moment.
    m_jetzt = Jetzt();
    const int minuten = zeiterfassung::laufMinuten(Start, m_jetzt);
    edVon->setText(zeitdialog::uhrzeit(Start));
    edBis->setText(zeitdialog::uhrzeit(m_jetzt));
    // edSollZeit must be filled before the pause is reset, since a changed pause recalculates from
    // it. If the pause already reads 0, no signal fires, which is why edIstZeit is set directly as
    // well.
    edSollZeit->setText(zeitdialog::minutenText(minuten));
    edIstZeit->setText(zeitdialog::minutenText(minuten));
    edPause->setText(QStringLiteral("0"));
    const auto pos = m_daten->Auftragsposition(AuftragNr, AuftragPos);
    if (_Ergebnis_Zeigen(pos, QStringLiteral("TfZeitVerbrauch.FormCreate"))) {
        // The number and the text as read are kept for doClose. If the position cannot be read on
        // the first show, the number stays 0 and closing writes nothing.
        m_aufposNummer = pos->Nummer;
        m_produktionsInfo = pos->Produktionsbemerkung;
        reProduktionsInfo->setPlainText(m_produktionsInfo);
    }
    edMenge->setFocus();
}

// Runs on each change of the pause: 90 calculated minutes with a pause of 15 give 75. The result
// replaces whatever was typed into edIstZeit by hand. If istZeit fails, edIstZeit keeps its value
// and the message is stored, which blocks the booking through minutenFehler until a pause is
// accepted.
void TfZeitVerbrauch::_IstZeit_rechnen()
{
    // While the field is empty, the last result and the last message stand.
    if (edPause->text().isEmpty())
        return;
    const TErgebnis<int> ist = zeitdialog::istZeit(edSollZeit->text(), edPause->text());
    m_pauseFehler = ist ? QString() : ist.Meldung();
    if (ist)
        edIstZeit->setText(QString::number(*ist));
}

QString TfZeitVerbrauch::minutenFehler() const
{
    return m_pauseFehler;
}

// The production info is saved on closing whether or not the times were booked, and only if the
// text differs from what was read. Remembering the new text keeps a second close from writing it
// again.
void TfZeitVerbrauch::doClose(mv::vcl::CloseAction& action)
{
    if (m_aufposNummer > 0 && reProduktionsInfo->toPlainText() != m_produktionsInfo) {
        m_produktionsInfo = reProduktionsInfo->toPlainText();
        _Ergebnis_Zeigen(m_daten->Produktionsbemerkung_Speichern(m_aufposNummer, m_produktionsInfo),
                         QStringLiteral("TfZeitVerbrauch.FormClose"));
    }
    TZeitVerbrauchBasis::doClose(action);
}

// --- TfZeitVerbrauch4 ------------------------------------------------------------------------

TfZeitVerbrauch4::TfZeitVerbrauch4(QWidget* owner) : TZeitVerbrauchBasis(owner, false)
{
    setObjectName(QStringLiteral("fZeitVerbrauch4"));
    setClassName(QStringLiteral("TfZeitVerbrauch4"));
    auto* v = static_cast<QVBoxLayout*>(layout());
    v->addWidget(new QLabel(
        QStringLiteral("mit \"Tab\" von Feld zu Feld springen, mit \"Esc\" abbrechen, mit \"Return\" verbuchen."), this));
    knoepfeAnlegen(v);
}

// The net minutes already leave out the work centre's pauses, so this form has no pause field to
// subtract.
void TfZeitVerbrauch4::doShow()
{
    TZeitVerbrauchBasis::doShow();
    m_jetzt = Jetzt();
    edVon->setText(zeitdialog::uhrzeit(Start));
    edBis->setText(zeitdialog::uhrzeit(m_jetzt));
    const TErgebnis<int> minuten = m_daten->Nettominuten(KostenStNr, Start, m_jetzt);
    if (_Ergebnis_Zeigen(minuten, QStringLiteral("TfZeitVerbrauch4.FormShow"))) {
        edIstZeit->setText(zeitdialog::minutenText(*minuten));
        // The warning comes at once, but the negative value stays in the field for correction;
        // verbuchen refuses it as long as it is negative.
        if (*minuten < 0)
            mv::vcl::messageDlg(QStringLiteral("Achtung !\r\nnegative Zeit !!!"), mv::vcl::MsgType::Error,
                                mv::vcl::mbOK);
    }
    edMenge->setFocus();
}
