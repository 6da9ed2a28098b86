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
#include "core/schnittstellen/einkaufspreise.h"
#include "core/schnittstellen/schnittstellen.h"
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
    m_ekPreisliste = nullptr;
    m_ekPreisZeile = 0;
    m_ekPreis = 0;
    // part kind "Artikel" chosen and locked, the part as search text, loaded;
    // only the window opened last hands its price to this row
    mv::vcl::Form* f = Schnittstelle<IEinkaufspreise>().Preise_Des_Artikels(
        this, teil, [this](mv::vcl::Form* Fenster, double Preis) {
            if (Fenster == m_ekPreisliste)
                _EkPreis_Gewaehlt(Preis);
        });
    if (!f)
        return;
    f->setCaption(QStringLiteral("Preise u. Definitionen im Einkauf"));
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
