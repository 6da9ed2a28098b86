#include "communication/contacts/fenster/fansprechpartnerbearbeiten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "partners/daten/ansprechpartner.h"
#include "platform/vcl/buttons.h"

TAnsprechpartnerBearbeitenF::TAnsprechpartnerBearbeitenF(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TAnsprechpartnerBearbeitenF"));
    setCaption(QStringLiteral("Ansprechpartner bearbeiten"));
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = new mv::comp::TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->SetTitle(QStringLiteral("Ansprechpartner bearbeiten"));
    haupt->addWidget(ip_Kopf);
    auto* f = new QFormLayout();
    cb_Briefanrede = new QComboBox(this);
    cb_Briefanrede->setObjectName(QStringLiteral("cb_Briefanrede"));
    cb_Briefanrede->setEditable(true);
    f->addRow(QStringLiteral("Briefanrede"), cb_Briefanrede);
    m_felder.insert(QStringLiteral("BRIEFANREDE"), cb_Briefanrede);
    const auto feld = [&](const char* name, const QString& titel, const char* spalte, int laenge) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(laenge);
        f->addRow(titel, e);
        m_felder.insert(QLatin1String(spalte), e);
        return e;
    };
    ed_Name = feld("ed_Name", QStringLiteral("Name"), "NAME", 30);
    ed_Vorname = feld("ed_Vorname", QStringLiteral("Vorname"), "VORNAME", 100);
    ed_Funktion = feld("ed_Funktion", QStringLiteral("Funktion"), "FUNKTION", 30);
    ed_EMail = feld("ed_EMail", QStringLiteral("E-Mail"), "EMAIL", 100);
    ed_Telefon = feld("ed_Telefon", QStringLiteral("Telefon"), "TELEFON", 30);
    ed_Mobil = feld("ed_Mobil", QStringLiteral("Mobil"), "MOBILTELEFON", 30);
    ed_Fax = feld("ed_Fax", QStringLiteral("Fax"), "FAX", 30);
    const auto kasten = [&](const char* name, const QString& titel, const char* spalte) {
        auto* c = new QCheckBox(titel, this);
        c->setObjectName(QLatin1String(name));
        f->addRow(QString(), c);
        m_felder.insert(QLatin1String(spalte), c);
        return c;
    };
    chk_Weihnachtsgeschenk = kasten("chk_Weihnachtsgeschenk", QStringLiteral("Weihnachtsgeschenk"),
                                    "ANSPRECH_WEIHNACHTSGESCHENK");
    chk_Weihnachtskarte = kasten("chk_Weihnachtskarte", QStringLiteral("Weihnachtskarte"), "ANSPRECH_WEIHNACHTSKARTE");
    chk_Newslettersperre = kasten("chk_Newslettersperre", QStringLiteral("Newslettersperre"), "NEWSLETTER_SPERRE");
    haupt->addLayout(f, 1);
    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btn_Speichern = mv::vcl::button(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    btn_Speichern->setDefault(true);
    fuss->addWidget(btn_Speichern);
    fuss->addWidget(btn_Abbrechen);
    haupt->addLayout(fuss);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { btn_SpeichernClick(); });
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
    if (_dataGlobal)
        _Ergebnis_Zeigen(_dataGlobal->_Get_BriefanredeFormen(cb_Briefanrede), QStringLiteral("T_dataGlobal._Get_BriefanredeFormen()"));
}

TAnsprechpartnerBearbeitenF::~TAnsprechpartnerBearbeitenF() = default;

void TAnsprechpartnerBearbeitenF::_Fokus_Feld(const QString& Feldname)
{
    m_fokus = Feldname.trimmed().toUpper();
    if (QWidget* w = m_felder.value(m_fokus))
        w->setFocus();
}

void TAnsprechpartnerBearbeitenF::doShow()
{
    TFQuorForm_MV::doShow();
    m_satz = std::make_unique<TAnsprechpartner>(_dataGlobal ? _dataGlobal->hauptDatenbank() : nullptr);
    if (AnsprechNr > 0)
        m_satz->_Laden(AnsprechNr);
    cb_Briefanrede->setCurrentText(m_satz->Briefanrede);
    ed_Name->setText(m_satz->Name);
    ed_Vorname->setText(m_satz->Vorname);
    ed_Funktion->setText(m_satz->Funktion);
    ed_EMail->setText(m_satz->EMail);
    ed_Telefon->setText(m_satz->Telefon);
    ed_Mobil->setText(m_satz->Mobil);
    ed_Fax->setText(m_satz->Fax);
    chk_Weihnachtsgeschenk->setChecked(m_satz->Weihnachtsgeschenk);
    chk_Weihnachtskarte->setChecked(m_satz->Weihnachtskarte);
    chk_Newslettersperre->setChecked(m_satz->NewsletterSperre);
    if (QWidget* w = m_felder.value(m_fokus))
        w->setFocus();
}

void TAnsprechpartnerBearbeitenF::btn_SpeichernClick()
{
    btn_Speichern->setFocus();
    if (!m_satz)
        return;
    if (m_satz->NR <= 0 && _dataGlobal) {
        const TErgebnis<int> nr = _dataGlobal->_Get_Neue_ID(QStringLiteral("G_AUTO_INC_ANSPRECH"));
        if (!_Ergebnis_Zeigen(nr, QStringLiteral("T_dataGlobal._Get_Neue_ID")))
            return;
        m_satz->NR = *nr;
    }
    m_satz->KundenNr = KundenNr;
    m_satz->Briefanrede = cb_Briefanrede->currentText();
    m_satz->Name = ed_Name->text();
    m_satz->Vorname = ed_Vorname->text();
    m_satz->Funktion = ed_Funktion->text();
    m_satz->EMail = ed_EMail->text();
    m_satz->Telefon = ed_Telefon->text();
    m_satz->Mobil = ed_Mobil->text();
    m_satz->Fax = ed_Fax->text();
    m_satz->Weihnachtsgeschenk = chk_Weihnachtsgeschenk->isChecked();
    m_satz->Weihnachtskarte = chk_Weihnachtskarte->isChecked();
    m_satz->NewsletterSperre = chk_Newslettersperre->isChecked();
    m_satz->_Speichern();
    AnsprechNr = m_satz->NR;
    setModalResult(mv::vcl::mrOk);
}
