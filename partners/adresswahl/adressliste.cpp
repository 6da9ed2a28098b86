#include "partners/adresswahl/adressliste.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

TAdressListe::TAdressListe(QWidget* owner, const char* objekt, const QString& klasse, const QString& titel,
                           const QString& kopftext, const QList<QPair<const char*, QString>>& spalten,
                           const QString& abbrechenText)
    : TFQuorForm_MV(owner)
{
    setObjectName(QLatin1String(objekt));
    setClassName(klasse);
    setCaption(titel);
    resize(760, 440);
    m_layout = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, titel, kopftext, 50);
    m_layout->addWidget(ip_Kopf);
    m_oben = new QWidget(this);
    m_oben->setVisible(false);
    m_layout->addWidget(m_oben);
    lbl_Liste = benannt(new QLabel(this), "lbl_Liste");
    m_layout->addWidget(lbl_Liste);
    ta_Adressen = fensterbau::transaktion(this, "ta_Adressen");
    qry_Adressen = benannt(new mv::db::Query(this), "qry_Adressen");
    qry_Adressen->setTransaction(ta_Adressen);
    ds_Adressen = new mv::db::DataSource(this);
    ds_Adressen->setDataSet(qry_Adressen);
    grd_Adressen = fensterbau::gitter(this, "grd_Adressen", ds_Adressen, spalten, {QStringLiteral("NUMMER")});
    grd_Adressen->ReadOnly = true;
    m_layout->addWidget(grd_Adressen, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), abbrechenText);
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    m_layout->addLayout(knoepfe);
    setCancelButton(btn_Abbrechen);
}

TAdressListe::~TAdressListe() = default;

QString TAdressListe::Aktuelle_Nummer() const
{
    if (!qry_Adressen->active() || qry_Adressen->isEmpty())
        return QString();
    return qry_Adressen->fieldByName(QStringLiteral("NUMMER")).asString();
}

bool TAdressListe::Hat_Zeilen() const
{
    return qry_Adressen->active() && !qry_Adressen->isEmpty();
}

bool TAdressListe::Laden(const QString& sql, const QVariantMap& werte, const QString& routine,
                         const QString& meldung)
{
    mv::vcl::WaitCursor sanduhr;
    try {
        fensterbau::anbinden({ta_Adressen}, {qry_Adressen});
        qry_Adressen->close();
        if (!ta_Adressen->active())
            ta_Adressen->start();
        qry_Adressen->setSql(sql);
        fensterbau::parameterSetzen(qry_Adressen, werte);
        qry_Adressen->open();
        return true;
    } catch (const std::exception& e) {
        transaktionZuruecknehmen(ta_Adressen);
        _dataGlobal->_Fehlermeldung_Query(qry_Adressen, routine, meldung + QString::fromUtf8(e.what()), &e);
        return false;
    }
}

void TAdressListe::doClose(mv::vcl::CloseAction& action)
{
    qry_Adressen->close();
    fensterbau::abschliessen(ta_Adressen);
    TFQuorForm_MV::doClose(action);
}
