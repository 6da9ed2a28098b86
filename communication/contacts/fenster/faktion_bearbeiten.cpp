#include "communication/contacts/fenster/faktion_bearbeiten.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "communication/contacts/daten/aktion.h"
#include "components/infopanel/infopanel.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/vcl/buttons.h"

namespace {

// "name TAB number" lines as items with the number behind them
void fuellen(QComboBox* c, const QStringList& zeilen)
{
    c->clear();
    for (const QString& z : zeilen)
        c->addItem(z.section(QLatin1Char('\t'), 0, 0), z.section(QLatin1Char('\t'), -1).trimmed().toInt());
    c->setCurrentIndex(-1);
}

void waehlen(QComboBox* c, const QVariant& nummer)
{
    bool ok = false;
    const int n = nummer.toInt(&ok);
    c->setCurrentIndex(ok && !nummer.isNull() ? c->findData(n) : -1);
}

int gewaehlt(const QComboBox* c)
{
    return c->currentIndex() < 0 ? -1 : c->currentData().toInt();
}

} // namespace

TFAktion_Bearbeiten::TFAktion_Bearbeiten(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFAktion_Bearbeiten"));
    ta_Aktion = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Aktion"));
    setCaption(QStringLiteral("Aktion Bearbeiten"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Bearbeiten von Aktionen"));
    haupt->addWidget(ip_Kopf);
    lbl_Panel = new QLabel(this);
    lbl_Panel->setObjectName(QStringLiteral("lbl_Panel"));
    haupt->addWidget(lbl_Panel);
    auto* f = new QFormLayout();
    ed_Datum = new QDateTimeEdit(this);
    ed_Datum->setObjectName(QStringLiteral("ed_Datum"));
    ed_Datum->setDisplayFormat(QStringLiteral("dd.MM.yy hh:mm"));
    ed_Datum->setCalendarPopup(true);
    f->addRow(QStringLiteral("Datum"), ed_Datum);
    const auto auswahl = [&](const char* name, const QString& titel) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        if (!titel.isEmpty())
            f->addRow(titel, c);
        return c;
    };
    cb_Aktionsart = auswahl("cb_Aktionsart", QStringLiteral("Aktionsart"));
    cb_Richtung = auswahl("cb_Richtung", QStringLiteral("Richtung"));
    cb_Richtung->addItem(QStringLiteral("Eingehend"), 0);
    cb_Richtung->addItem(QStringLiteral("Ausgehend"), 1);
    lbl_Nummer = new QLabel(QStringLiteral("---"), this);
    lbl_Nummer->setObjectName(QStringLiteral("lbl_Nummer"));
    ed_Nummer = new QLineEdit(this);
    ed_Nummer->setObjectName(QStringLiteral("ed_Nummer"));
    ed_Nummer->setReadOnly(true);
    f->addRow(lbl_Nummer, ed_Nummer);
    cb_Ansprechpartner = auswahl("cb_Ansprechpartner", QStringLiteral("Ansprechpartner"));
    cb_Status = auswahl("cb_Status", QStringLiteral("Status"));
    cb_Zustaendiger = auswahl("cb_Zustaendiger", QStringLiteral("Zuständiger"));
    ed_Betreff = new QLineEdit(this);
    ed_Betreff->setObjectName(QStringLiteral("ed_Betreff"));
    ed_Betreff->setMaxLength(100);
    f->addRow(QStringLiteral("Betreff"), ed_Betreff);
    mem_Text = new QTextEdit(this);
    mem_Text->setObjectName(QStringLiteral("mem_Text"));
    mem_Text->setAcceptRichText(false);
    f->addRow(QStringLiteral("Text"), mem_Text);
    haupt->addLayout(f, 1);
    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btn_Speichern = mv::vcl::button(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    fuss->addWidget(btn_Speichern);
    fuss->addWidget(btn_Abbrechen);
    haupt->addLayout(fuss);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { btn_SpeichernClick(); });
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
    ed_Datum->setDateTime(QDateTime::currentDateTime());
}

void TFAktion_Bearbeiten::doShow()
{
    TFQuorForm_MV::doShow();
    lbl_Panel->setText(QStringLiteral("Aktion ") + QString::number(Aktionsnummer));
    if (Partnerart == 1 || Partnerart == 2) {
        lbl_Nummer->setText(Partnerart == 1 ? QStringLiteral("Kundennummer") : QStringLiteral("Lieferantennummer"));
        ed_Nummer->setText(QString::number(Partnernummer));
    } else {
        lbl_Nummer->setText(QStringLiteral("---"));
        ed_Nummer->setText(QStringLiteral("---"));
    }
    fuellen(cb_Aktionsart, Aktionsarten);
    fuellen(cb_Ansprechpartner, Ansprechpartner);
    fuellen(cb_Status, Status);
    fuellen(cb_Zustaendiger, Zustaendige);
    // the values of the action (a new one: the defaults, 0 for every choice
    // and the direction "Eingehend")
    waehlen(cb_Zustaendiger, property("ZUSTAENDIGER").isValid() ? property("ZUSTAENDIGER") : QVariant(0));
    waehlen(cb_Richtung, property("AKTIONSRICHTUNG").isValid() ? property("AKTIONSRICHTUNG") : QVariant(0));
    waehlen(cb_Aktionsart, property("AKTIONSART").isValid() ? property("AKTIONSART") : QVariant(0));
    waehlen(cb_Ansprechpartner, property("ANSPRECHPARTNER").isValid() ? property("ANSPRECHPARTNER") : QVariant(0));
    waehlen(cb_Status, property("STATUS").isValid() ? property("STATUS") : QVariant(0));
    const QDateTime datum = property("DATUM").toDateTime();
    ed_Datum->setDateTime(datum.isValid() ? datum : QDateTime::currentDateTime());
    ed_Betreff->setText(property("BETREFF").toString());
    mem_Text->setPlainText(property("TEXT").toString());
    cb_Richtung->setFocus();
}

void TFAktion_Bearbeiten::btn_SpeichernClick()
{
    TAktion a;
    a.Nummer = Aktionsnummer;
    a.Partnerart = Partnerart;
    a.KundenNr = Partnerart == 1 ? Partnernummer : 0;
    a.LieferantenNr = Partnerart == 2 ? Partnernummer : 0;
    a.Art = gewaehlt(cb_Aktionsart);
    a.Richtung = gewaehlt(cb_Richtung);
    a.Ansprechpartner = gewaehlt(cb_Ansprechpartner);
    a.Zustaendiger = gewaehlt(cb_Zustaendiger);
    a.Status = gewaehlt(cb_Status);
    a.Datum = ed_Datum->dateTime();
    a.Betreff = ed_Betreff->text();
    a.Text = mem_Text->toPlainText();
    const TErgebnis<int> r = _Aktion_Speichern(ta_Aktion, a);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFAktion_Bearbeiten.AGBtnUebernehmenClick")))
        return;
    Aktionsnummer = *r;
    setModalResult(mv::vcl::mrOk);
}
