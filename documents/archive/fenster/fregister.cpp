#include "documents/archive/fenster/fregister.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/lookup/datalookup.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formtypen.h"
#include "documents/archive/daten/dmsmodul.h"
#include "platform/vcl/buttons.h"

namespace {

// "text TAB number" lines into the drop-down (the number as item data)
void rgListeFuellen(QComboBox* cb, const QStringList& zeilen)
{
    cb->clear();
    for (const QString& z : zeilen) {
        if (z.trimmed().isEmpty())
            continue;
        cb->addItem(z.section(QLatin1Char('\t'), 0, 0), z.section(QLatin1Char('\t'), 1).trimmed().toInt());
    }
}

} // namespace

TFDMS_Register::TFDMS_Register(QWidget* owner) : mv::vcl::Form(owner), m_dienst(new TDMSRegisterDienst(this))
{
    setObjectName(QStringLiteral("FDMS_Register"));
    setWindowTitle(QStringLiteral("DMS-Register"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(fensterbau::kopf(this, QStringLiteral("DMS-Register"),
                                  QStringLiteral("Einrichtung eines DMS-Register zur Erfassung von Dokumente nach "
                                                 "Dokumentenklasse und Funktion."),
                                  50));
    auto* f = new QFormLayout;
    cb_Klasse = fensterbau::benannt(new QComboBox(this), "cb_Klasse");
    ed_Bezeichnung = fensterbau::benannt(new QLineEdit(this), "ed_Bezeichnung");
    ed_Bezeichnung->setMaxLength(50);
    ed_Info = fensterbau::benannt(new QLineEdit(this), "ed_Info");
    ed_Info->setMaxLength(250);
    cb_Funktion = fensterbau::benannt(new QComboBox(this), "cb_Funktion");
    cb_Funktion->addItem(QStringLiteral("Keine Funktion"), QString());
    cb_Funktion->addItem(QStringLiteral("WPZ"), QStringLiteral("WPZ"));
    cb_Funktion->addItem(QStringLiteral("Artikel-Zeichnung ohne Änderungsindex"), QStringLiteral("AF_ARTIKELNUMMER_AI"));
    cb_Funktion->addItem(QStringLiteral("Artikel-Zeichnung mit Änderungsindex"), QStringLiteral("AF_ARTIKELNUMMER_MAI"));
    cb_Report = fensterbau::benannt(new QComboBox(this), "cb_Report");
    cbx_DruckenFA = fensterbau::benannt(new QCheckBox(QStringLiteral("Zeichnung mit dem FA drucken"), this),
                                        "cbx_DruckenFA");
    cbx_Artikelstamm = fensterbau::benannt(
        new QCheckBox(QStringLiteral("Zeichnungen im Artikelstamm registrieren"), this), "cbx_Artikelstamm");
    f->addRow(QStringLiteral("Dokumentenklasse"), cb_Klasse);
    f->addRow(QStringLiteral("Registerbezeichnung"), ed_Bezeichnung);
    f->addRow(QStringLiteral("Kurzbeschreibung"), ed_Info);
    f->addRow(QStringLiteral("Funktion"), cb_Funktion);
    f->addRow(QStringLiteral("Bericht"), cb_Report);
    f->addRow(QString(), cbx_DruckenFA);
    f->addRow(QString(), cbx_Artikelstamm);
    l->addLayout(f);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    btn_Speichern = mv::vcl::button(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    knoepfe->addWidget(btn_Abbrechen);
    knoepfe->addWidget(btn_Speichern);
    l->addLayout(knoepfe);
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Speichern(); }); });
}

void TFDMS_Register::klassenFuellen()
{
    int allgemein = 0;
    const QString liste = DM_DMS ? DM_DMS->_Get_MapList_DokKlasse_Nummer(allgemein, false) : QString();
    rgListeFuellen(cb_Klasse, liste.split(QStringLiteral("\r\n")));
    cb_Klasse->setCurrentIndex(allgemein);
}

void TFDMS_Register::reportsFuellen()
{
    if (!_dataLookUp)
        return;
    QString text;
    const int version = _dataLookUp->_Get_Reportobjekte_Liste(text, true, m_reportVersion);
    if (version == m_reportVersion && cb_Report->count() > 0)
        return;
    m_reportVersion = version;
    rgListeFuellen(cb_Report, text.split(QStringLiteral("\r\n")));
    cb_Report->insertItem(0, QString(), 0);
}

bool TFDMS_Register::_Register_Setzen(int GruppenTyp, int Nummer)
{
    m_gruppenTyp = GruppenTyp;
    m_neu = Nummer < 0;
    klassenFuellen();
    reportsFuellen();
    const TErgebnis<TDMSRegister> r =
        m_neu ? m_dienst->_Register_Neu(GruppenTyp, cb_Klasse->currentData().toInt()) : m_dienst->_Register_Lesen(Nummer);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFDMS_Register._Register_Setzen")))
        return false;
    m_register = *r;
    const int klasse = cb_Klasse->findData(m_register.NUMMER_DOK_TYP);
    if (klasse >= 0)
        cb_Klasse->setCurrentIndex(klasse);
    ed_Bezeichnung->setText(m_register.REGISTER_BEZ);
    ed_Info->setText(m_register.INFO);
    cb_Funktion->setCurrentIndex(std::max(0, int(cb_Funktion->findData(m_register.FUNKTION_NAME))));
    cb_Report->setCurrentIndex(std::max(0, int(cb_Report->findData(m_register.NUMMER_REPORTOBJEKT))));
    cbx_DruckenFA->setChecked(m_register.DRUCKEN_FA);
    cbx_Artikelstamm->setChecked(m_register.ZEICHNUNG_ARTIKELSTAMM_REGISTER);
    // the drawing options belong to the articles
    const bool artikel = GruppenTyp == gt_Artikel_Stamm;
    for (QWidget* w : {static_cast<QWidget*>(cb_Report), static_cast<QWidget*>(cbx_DruckenFA),
                       static_cast<QWidget*>(cbx_Artikelstamm)})
        w->setEnabled(artikel);
    return true;
}

void TFDMS_Register::_Speichern()
{
    TDMSRegister r = m_register;
    r.NUMMER_DOK_TYP = cb_Klasse->currentData().toInt();
    r.REGISTER_BEZ = ed_Bezeichnung->text();
    r.INFO = ed_Info->text();
    r.FUNKTION_NAME = cb_Funktion->currentData().toString();
    r.NUMMER_REPORTOBJEKT = cb_Report->currentData().toInt();
    r.DRUCKEN_FA = cbx_DruckenFA->isChecked();
    r.ZEICHNUNG_ARTIKELSTAMM_REGISTER = cbx_Artikelstamm->isChecked();
    if (!_Ergebnis_Zeigen(m_dienst->_Register_Speichern(r), QStringLiteral("TFDMS_Register._Speichern")))
        return;
    m_register = r;
    setModalResult(mv::vcl::mrOk);
}
