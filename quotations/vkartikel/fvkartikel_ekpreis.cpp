// The pre-calculation window's purchase price of a part: "Ek-Preisliste"
// opens the purchase price definitions of the current parts-list row beside
// the window; a price taken there ("Preis übernehmen") becomes the row's
// material / purchase costs when the window is activated again.
#include <QLineEdit>
#include <QPushButton>

#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "quotations/vkartikel/fvkartikel.h"

void TFVkArtikel::btn_StueLi_EkPreislisteClick()
{
    if (!QStueckli->active() || QStueckli->isEmpty())
        return;
    _Stueckliste_Speichern(false);
    const int zeile = QStueckli->fieldByName(QStringLiteral("NUMMER")).asInteger();
    const QString teil = QStueckli->fieldByName(QStringLiteral("UTEILNR")).asString().trimmed();
    // a price window opened from here before hands nothing any more
    if (m_ekPreisliste)
        disconnect(m_ekPreisliste, SIGNAL(Preis_Gewaehlt(double)), this, SLOT(_EkPreis_Gewaehlt(double)));
    m_ekPreisliste = nullptr;
    m_ekPreisZeile = 0;
    m_ekPreis = 0;
    mv::vcl::Form* f = _Formular_Oeffnen(QStringLiteral("TFPreiseEinkauf"), false, this);
    if (!f)
        return;
    // the window belongs to the articles: its price arrives by name
    connect(f, SIGNAL(Preis_Gewaehlt(double)), this, SLOT(_EkPreis_Gewaehlt(double)));
    f->setCaption(QStringLiteral("Preise u. Definitionen im Einkauf"));
    // part kind "Artikel" chosen and locked, the part as search text, loaded
    _Modul_Aufrufen(f, "Artikel_Voreinstellen", Q_ARG(QString, teil));
    m_ekPreisliste = f;
    m_ekPreisZeile = zeile;
    f->show();
}

bool TFVkArtikel::_EkPreis_Uebernehmen()
{
    // only a price taken in the window opened from here, for its row; that
    // window closed without a price ends the wait
    if (m_ekPreisZeile > 0 && m_ekPreis <= 0 && !m_ekPreisliste)
        m_ekPreisZeile = 0;
    if (m_ekPreisZeile <= 0 || m_ekPreis <= 0)
        return false;
    const double preis = m_ekPreis;
    const int zeile = m_ekPreisZeile;
    m_ekPreis = 0;
    m_ekPreisZeile = 0;
    if (!QStueckli->active() || !QStueckli->locate(QStringLiteral("NUMMER"), QVariant(zeile)))
        return false;
    if (!QStueckli->isEditing())
        QStueckli->edit();
    QStueckli->fieldByName(QStringLiteral("MATKOSTEN")).setAsDouble(preis);
    if (!fensterbau::speichern(QStueckli))
        return false;
    _Stueckliste_Speichern(false);
    _Kosten_Lesen();
    edt_suchtxt->setFocus();
    return true;
}

void TFVkArtikel::_EkPreis_Gewaehlt(double Preis)
{
    if (m_ekPreisZeile > 0)
        m_ekPreis = Preis;
}

void TFVkArtikel::doActivate()
{
    TFQuorForm_MV::doActivate();
    mv::vcl::guarded([this] { _EkPreis_Uebernehmen(); });
}
