#include "communication/contacts/fenster/fgeschaeftsbriefe.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "partners/daten/kundenwahl.h"
#include "partners/daten/lieferantenwahl.h"

TFGeschaeftsbriefe::TFGeschaeftsbriefe(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFGeschaeftsbriefe"));
    setCaption(QStringLiteral("Geschäftsbriefe"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Geschäftsbriefe"));
    haupt->addWidget(ip_Kopf);
    auto* mitte = new QHBoxLayout();
    grd_Briefe = new QTreeWidget(this);
    grd_Briefe->setObjectName(QStringLiteral("grd_Briefe"));
    grd_Briefe->setRootIsDecorated(false);
    grd_Briefe->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Betreff")});
    mitte->addWidget(grd_Briefe, 1);
    auto* rechts = new QVBoxLayout();
    auto* adresse = new QGroupBox(QStringLiteral("Ansprechpartner"), this);
    adresse->setObjectName(QStringLiteral("pnl_Ansprechpartner"));
    auto* fa = new QGridLayout(adresse);
    const auto feld = [this](const char* name, int laenge) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(laenge);
        return e;
    };
    ed_Name = feld("ed_Name", 100);
    ed_Bezeichnung = feld("ed_Bezeichnung", 100);
    ed_Strasse = feld("ed_Strasse", 100);
    ed_Land = feld("ed_Land", 100);
    ed_PLZ = feld("ed_PLZ", 100);
    ed_Ort = feld("ed_Ort", 100);
    fa->addWidget(new QLabel(QStringLiteral("Name"), adresse), 0, 0);
    fa->addWidget(ed_Name, 0, 1, 1, 3);
    fa->addWidget(new QLabel(QStringLiteral("Bezeichnung"), adresse), 1, 0);
    fa->addWidget(ed_Bezeichnung, 1, 1, 1, 3);
    fa->addWidget(new QLabel(QStringLiteral("Straße"), adresse), 2, 0);
    fa->addWidget(ed_Strasse, 2, 1, 1, 3);
    fa->addWidget(new QLabel(QStringLiteral("Land / PLZ / Ort"), adresse), 3, 0);
    fa->addWidget(ed_Land, 3, 1);
    fa->addWidget(ed_PLZ, 3, 2);
    fa->addWidget(ed_Ort, 3, 3);
    rechts->addWidget(adresse);
    auto* inhalt = new QGroupBox(QStringLiteral("Briefinhalt"), this);
    inhalt->setObjectName(QStringLiteral("pnl_Briefinhalt"));
    auto* fi = new QFormLayout(inhalt);
    ed_Betreff = feld("ed_Betreff", 100);
    fi->addRow(QStringLiteral("Betreff"), ed_Betreff);
    mem_Inhalt = new QTextEdit(inhalt);
    mem_Inhalt->setObjectName(QStringLiteral("mem_Inhalt"));
    mem_Inhalt->setAcceptRichText(false);
    fi->addRow(mem_Inhalt);
    rechts->addWidget(inhalt, 1);
    mitte->addLayout(rechts, 2);
    haupt->addLayout(mitte, 1);
    auto* fuss = new QHBoxLayout();
    const auto knopf = [&](const char* name, const QString& text, void (TFGeschaeftsbriefe::*klick)()) {
        QPushButton* b = mv::vcl::button(this, QLatin1String(name), text);
        fuss->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, klick] { (this->*klick)(); });
        return b;
    };
    btn_Neu = knopf("btn_Neu", QStringLiteral("Neu"), &TFGeschaeftsbriefe::btn_NeuClick);
    btn_Speichern = knopf("btn_Speichern", QStringLiteral("Speichern"), &TFGeschaeftsbriefe::btn_SpeichernClick);
    btn_Kopieren = knopf("btn_Kopieren", QStringLiteral("Kopieren"), &TFGeschaeftsbriefe::btn_KopierenClick);
    btn_Loeschen = knopf("btn_Loeschen", QStringLiteral("Löschen"), &TFGeschaeftsbriefe::btn_LoeschenClick);
    btn_Ausgabe = knopf("btn_Ausgabe", QStringLiteral("Ausgabe"), &TFGeschaeftsbriefe::btn_AusgabeClick);
    btn_Kunde = knopf("btn_Kunde", QStringLiteral("Kunde"), &TFGeschaeftsbriefe::btn_KundeClick);
    btn_Lieferant = knopf("btn_Lieferant", QStringLiteral("Lieferant"), &TFGeschaeftsbriefe::btn_LieferantClick);
    btn_Personal = knopf("btn_Personal", QStringLiteral("Personal"), &TFGeschaeftsbriefe::btn_PersonalClick);
    fuss->addStretch(1);
    btn_Aktualisieren =
        knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"), &TFGeschaeftsbriefe::btn_AktualisierenClick);
    btn_Aktualisieren->setToolTip(QStringLiteral("Anzeige aktualisieren"));
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btn_Schliessen);
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    haupt->addLayout(fuss);
    connect(grd_Briefe, &QTreeWidget::currentItemChanged, this, [this] { anzeigen(); });
}

T_dataGeschaeftsbriefe* TFGeschaeftsbriefe::modul()
{
    QObject* m = Formularregister().modul(QStringLiteral("T_dataGeschaeftsbriefe"));
    if (!m && Formularregister().modulVorhanden(QStringLiteral("T_dataGeschaeftsbriefe")))
        m = Formularregister().modulErzeugen(QStringLiteral("T_dataGeschaeftsbriefe"), nullptr);
    return qobject_cast<T_dataGeschaeftsbriefe*>(m);
}

void TFGeschaeftsbriefe::doShow()
{
    TFQuorForm_MV::doShow();
    btn_AktualisierenClick();
}

int TFGeschaeftsbriefe::Aktuelle_Nummer() const
{
    const QTreeWidgetItem* i = grd_Briefe->currentItem();
    return i ? i->data(0, Qt::UserRole).toInt() : 0;
}

void TFGeschaeftsbriefe::Nummer_Waehlen(int Nummer)
{
    for (int i = 0; i < grd_Briefe->topLevelItemCount(); ++i)
        if (grd_Briefe->topLevelItem(i)->data(0, Qt::UserRole).toInt() == Nummer)
            grd_Briefe->setCurrentItem(grd_Briefe->topLevelItem(i));
}

void TFGeschaeftsbriefe::btn_AktualisierenClick()
{
    T_dataGeschaeftsbriefe* m = modul();
    if (!m)
        return;
    const int nr = Aktuelle_Nummer();
    const TErgebnis<QList<TGeschaeftsbrief>> r = m->_Geschaeftsbriefe_Lesen();
    grd_Briefe->clear();
    m_briefe.clear();
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFGeschaeftsbriefe.btn_AktualisierenClick")))
        return;
    m_briefe = *r;
    for (const TGeschaeftsbrief& b : m_briefe) {
        auto* i = new QTreeWidgetItem(grd_Briefe, {b.AdressName, b.Betreff});
        i->setData(0, Qt::UserRole, b.Nummer);
    }
    Nummer_Waehlen(nr);
    if (!grd_Briefe->currentItem() && grd_Briefe->topLevelItemCount() > 0)
        grd_Briefe->setCurrentItem(grd_Briefe->topLevelItem(0));
    anzeigen();
}

void TFGeschaeftsbriefe::anzeigen()
{
    TGeschaeftsbrief b;
    const int nr = Aktuelle_Nummer();
    for (const TGeschaeftsbrief& x : m_briefe)
        if (x.Nummer == nr)
            b = x;
    ed_Name->setText(b.AdressName);
    ed_Bezeichnung->setText(b.AdressBezeichnung);
    ed_Strasse->setText(b.AdressStrasse);
    ed_Land->setText(b.AdressLand);
    ed_PLZ->setText(b.AdressPLZ);
    ed_Ort->setText(b.AdressOrt);
    ed_Betreff->setText(b.Betreff);
    mem_Inhalt->setPlainText(b.Inhalt);
}

TGeschaeftsbrief TFGeschaeftsbriefe::felder() const
{
    return {Aktuelle_Nummer(), ed_Name->text(),  ed_Bezeichnung->text(), ed_Strasse->text(), ed_Land->text(),
            ed_PLZ->text(),    ed_Ort->text(),   ed_Betreff->text(),     mem_Inhalt->toPlainText()};
}

void TFGeschaeftsbriefe::btn_NeuClick()
{
    T_dataGeschaeftsbriefe* m = modul();
    if (!m)
        return;
    const TErgebnis<int> r = m->Insert_Geschaeftsbrief();
    _Ergebnis_Zeigen(r, QStringLiteral("T_dataGeschaeftsbriefe.Insert_Geschaeftsbrief"));
    btn_AktualisierenClick();
    if (r)
        Nummer_Waehlen(*r);
}

void TFGeschaeftsbriefe::btn_SpeichernClick()
{
    T_dataGeschaeftsbriefe* m = modul();
    if (!m || Aktuelle_Nummer() <= 0)
        return;
    _Ergebnis_Zeigen(m->Update_Geschaeftsbrief(felder()), QStringLiteral("T_dataGeschaeftsbriefe.Update_Geschaeftsbrief"));
    btn_AktualisierenClick();
}

void TFGeschaeftsbriefe::btn_KopierenClick()
{
    T_dataGeschaeftsbriefe* m = modul();
    if (!m)
        return;
    const TErgebnis<int> r = m->_Geschaeftsbrief_Kopieren(felder());
    _Ergebnis_Zeigen(r, QStringLiteral("T_dataGeschaeftsbriefe.Insert_Geschaeftsbrief"));
    btn_AktualisierenClick();
    if (r)
        Nummer_Waehlen(*r);
}

void TFGeschaeftsbriefe::btn_LoeschenClick()
{
    T_dataGeschaeftsbriefe* m = modul();
    const int nr = Aktuelle_Nummer();
    if (!m || nr <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den Geschäftsbrief wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(m->Delete_Geschaeftsbrief(nr), QStringLiteral("T_dataGeschaeftsbriefe.Delete_Geschaeftsbrief"));
    btn_AktualisierenClick();
}

void TFGeschaeftsbriefe::btn_AusgabeClick()
{
    T_dataGeschaeftsbriefe* m = modul();
    const int nr = Aktuelle_Nummer();
    if (!m || nr <= 0)
        return;
    m->_Geschaeftsbrief_Ausgeben(nr);
    btn_AktualisierenClick();
}

void TFGeschaeftsbriefe::adresseUebernehmen(const TErgebnis<TBriefadresse>& r)
{
    if (!_Ergebnis_Zeigen(r, QStringLiteral("T_dataGeschaeftsbriefe.Insert_Geschaeftsbrief")) || r->Name.trimmed().isEmpty())
        return;
    ed_Name->setText(r->Name);
    ed_Bezeichnung->clear();
    ed_Strasse->setText(r->Strasse);
    ed_Land->setText(r->Land);
    ed_PLZ->setText(r->PLZ);
    ed_Ort->setText(r->Ort);
}

void TFGeschaeftsbriefe::btn_KundeClick()
{
    if (T_dataGeschaeftsbriefe* m = modul())
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            adresseUebernehmen(m->_Adresse_Von_Kunde(k->KundenNr));
}

void TFGeschaeftsbriefe::btn_LieferantClick()
{
    if (T_dataGeschaeftsbriefe* m = modul())
        if (const std::optional<TLieferantGewaehlt> l = _Lieferant_Waehlen())
            adresseUebernehmen(m->_Adresse_Von_Lieferant(l->LiefNr));
}

void TFGeschaeftsbriefe::btn_PersonalClick()
{
    int nr = 0;
    if (T_dataGeschaeftsbriefe* m = modul(); m && _Personalliste_Auswahl(this, true, 1, nr))
        adresseUebernehmen(m->_Adresse_Von_Personal(nr));
}
