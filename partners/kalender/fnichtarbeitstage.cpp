#include "partners/kalender/fnichtarbeitstage.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

TFNichtArbeitstage_Auswahl::TFNichtArbeitstage_Auswahl(const QDate& Datum, const QString& Bemerkung, QWidget* owner)
    : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FNichtArbeitstage_Auswahl"));
    setClassName(QStringLiteral("TFNichtArbeitstage_Auswahl"));
    setCaption(QStringLiteral("Datum für Nicht-Arbeitstag wählen"));
    auto* v = new QVBoxLayout(this);
    cal_Datum = benannt(new QCalendarWidget(this), "cal_Datum");
    cal_Datum->setSelectedDate(Datum);
    v->addWidget(cal_Datum);
    v->addWidget(new QLabel(QStringLiteral("Bemerkung zum Nicht-Arbeitstag"), this));
    edt_Bemerkung = benannt(new QLineEdit(Bemerkung, this), "edt_Bemerkung");
    edt_Bemerkung->setMaxLength(100);
    v->addWidget(edt_Bemerkung);
    auto* k = new QHBoxLayout;
    k->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    k->addWidget(btn_Uebernehmen);
    k->addWidget(btn_Abbrechen);
    v->addLayout(k);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrOk); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

QDate TFNichtArbeitstage_Auswahl::Datum() const
{
    return cal_Datum->selectedDate();
}

QString TFNichtArbeitstage_Auswahl::Bemerkung() const
{
    return edt_Bemerkung->text().trimmed();
}

TFNichtArbeitstage::TFNichtArbeitstage(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FNichtArbeitstage"));
    setClassName(QStringLiteral("TFNichtArbeitstage"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Nicht-Arbeitstage"));
    resize(560, 480);
    IBTransaction = fensterbau::transaktion(this, "IBTransaction");
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Liste der Nicht-Arbeitstage"), this));
    qryNichtArbeitstage = benannt(new mv::db::Query(this), "qryNichtArbeitstage");
    qryNichtArbeitstage->setTransaction(IBTransaction);
    qryNichtArbeitstage->setSql(QStringLiteral("select n.* from NICHTARBEITSTAGE n order by n.DATUM"));
    fensterbau::schreibSql(qryNichtArbeitstage, QStringLiteral("NICHTARBEITSTAGE"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("DATUM"), QStringLiteral("BEMERKUNG")});
    dsNichtArbeitstage = new mv::db::DataSource(this);
    dsNichtArbeitstage->setDataSet(qryNichtArbeitstage);
    grd_NichtArbeitstage =
        fensterbau::gitter(this, "grd_NichtArbeitstage", dsNichtArbeitstage,
                           {{"DATUM", QStringLiteral("Datum")}, {"BEMERKUNG", QStringLiteral("Bemerkung")}},
                           {QStringLiteral("NUMMER")});
    v->addWidget(grd_NichtArbeitstage, 1);
    auto* k = new QHBoxLayout;
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Hinzufuegen = fensterbau::knopf(this, QStringLiteral("btn_Hinzufuegen"), QStringLiteral("Hinzufügen"));
    btn_Bearbeiten = fensterbau::knopf(this, QStringLiteral("btn_Bearbeiten"), QStringLiteral("Bearbeiten"));
    btn_Loeschen = fensterbau::knopf(this, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btn_Aktualisieren, btn_Hinzufuegen, btn_Bearbeiten, btn_Loeschen})
        k->addWidget(b);
    k->addStretch();
    k->addWidget(btn_Schliessen);
    v->addLayout(k);
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Get_NichtArbeitstage(); });
    connect(btn_Hinzufuegen, &QPushButton::clicked, this, [this] { Hinzufuegen(); });
    connect(btn_Bearbeiten, &QPushButton::clicked, this, [this] { Bearbeiten(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    grd_NichtArbeitstage->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { Bearbeiten(); };
}

TFNichtArbeitstage::~TFNichtArbeitstage() = default;

void TFNichtArbeitstage::FormCreate()
{
    if (!_dataGlobal)
        return;
    fensterbau::anbinden({IBTransaction}, {qryNichtArbeitstage});
    _Get_NichtArbeitstage();
}

void TFNichtArbeitstage::_Get_NichtArbeitstage()
{
    try {
        int nummer = -1;
        if (qryNichtArbeitstage->active()) {
            if (qryNichtArbeitstage->isEditing())
                qryNichtArbeitstage->post();
            if (!qryNichtArbeitstage->isEmpty())
                nummer = qryNichtArbeitstage->fieldByName(QStringLiteral("NUMMER")).asInteger();
        }
        qryNichtArbeitstage->close();
        transaktionErneuern(IBTransaction);
        qryNichtArbeitstage->open();
        if (nummer >= 0)
            qryNichtArbeitstage->locate(QStringLiteral("NUMMER"), nummer);
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung_Dataset(qryNichtArbeitstage, QStringLiteral("TFNichtArbeitstage._Get_NichtArbeitstage"),
                                            QStringLiteral("Problem beim Ermitteln der Nicht-Arbeitstage."), QString(),
                                            &e);
    }
    const bool zeilen = qryNichtArbeitstage->active() && !qryNichtArbeitstage->isEmpty();
    btn_Bearbeiten->setEnabled(zeilen);
    btn_Loeschen->setEnabled(zeilen);
}

bool TFNichtArbeitstage::schreiben(bool neu, const QDate& Datum, const QString& Bemerkung)
{
    if (!qryNichtArbeitstage->active() || !Datum.isValid())
        return false;
    try {
        if (neu) {
            auto p = datenzugriff::prozedur(IBTransaction, QStringLiteral("SP_GEN_NICHTARBEITSTAGE_ID"));
            p->execProc();
            const int id = p->paramByName(QStringLiteral("ID")).asInteger();
            qryNichtArbeitstage->append();
            qryNichtArbeitstage->fieldByName(QStringLiteral("NUMMER")).setAsInteger(id);
        } else {
            qryNichtArbeitstage->edit();
        }
        qryNichtArbeitstage->fieldByName(QStringLiteral("DATUM")).setAsDate(Datum);
        qryNichtArbeitstage->fieldByName(QStringLiteral("BEMERKUNG")).setAsString(Bemerkung.trimmed().left(100));
        qryNichtArbeitstage->post();
        transaktionBehalten(IBTransaction);
        return true;
    } catch (const std::exception& e) {
        if (qryNichtArbeitstage->isEditing())
            qryNichtArbeitstage->cancel();
        fensterbau::datenbankfehler(qryNichtArbeitstage, QStringLiteral("TFNichtArbeitstage.schreiben()"), e);
        return false;
    }
}

bool TFNichtArbeitstage::Eintrag_Hinzufuegen(const QDate& Datum, const QString& Bemerkung)
{
    const bool ok = schreiben(true, Datum, Bemerkung);
    _Get_NichtArbeitstage();
    return ok;
}

bool TFNichtArbeitstage::Eintrag_Aendern(const QDate& Datum, const QString& Bemerkung)
{
    if (!qryNichtArbeitstage->active() || qryNichtArbeitstage->isEmpty())
        return false;
    const bool ok = schreiben(false, Datum, Bemerkung);
    _Get_NichtArbeitstage();
    return ok;
}

void TFNichtArbeitstage::Hinzufuegen()
{
    auto* d = mv::vcl::createForm<TFNichtArbeitstage_Auswahl>(QDate::currentDate(), QString(), this);
    if (d->showModal() == mv::vcl::mrOk)
        Eintrag_Hinzufuegen(d->Datum(), d->Bemerkung());
    d->free();
}

void TFNichtArbeitstage::Bearbeiten()
{
    if (!qryNichtArbeitstage->active() || qryNichtArbeitstage->isEmpty())
        return;
    auto* d = mv::vcl::createForm<TFNichtArbeitstage_Auswahl>(
        qryNichtArbeitstage->fieldByName(QStringLiteral("DATUM")).asDate(),
        qryNichtArbeitstage->fieldByName(QStringLiteral("BEMERKUNG")).asString(), this);
    if (d->showModal() == mv::vcl::mrOk)
        Eintrag_Aendern(d->Datum(), d->Bemerkung());
    d->free();
}

void TFNichtArbeitstage::Loeschen()
{
    if (!qryNichtArbeitstage->active() || qryNichtArbeitstage->isEmpty())
        return;
    const QDate datum = qryNichtArbeitstage->fieldByName(QStringLiteral("DATUM")).asDate();
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den aktuellen Eintrag (")
                                + datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(") wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    try {
        qryNichtArbeitstage->deleteRecord();
        transaktionBehalten(IBTransaction);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qryNichtArbeitstage, QStringLiteral("TFNichtArbeitstage.Loeschen()"), e);
    }
    _Get_NichtArbeitstage();
}

void TFNichtArbeitstage::doClose(mv::vcl::CloseAction& action)
{
    qryNichtArbeitstage->close();
    fensterbau::abschliessen(IBTransaction);
    TFQuorForm_MV::doClose(action);
}
