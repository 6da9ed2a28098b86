#include "partners/kostenstellen/fkostlist.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

namespace {
void idsSammeln(const QTreeWidgetItem* k, QStringList& ids)
{
    ids << k->data(0, Qt::UserRole).toString();
    for (int i = 0; i < k->childCount(); ++i)
        idsSammeln(k->child(i), ids);
}
} // namespace

TFKostlist::TFKostlist(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKostlist"));
    setClassName(QStringLiteral("TFKostlist"));
    setKeyPreview(true);
    resize(900, 560);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Übersicht und Auswahl von Kostenstellen"), QString(), 30);
    setCaption(ip_Kopf->Title());
    v->addWidget(ip_Kopf);
    auto* filter = new QHBoxLayout;
    auto feld = [&](const char* name, const char* titel) {
        auto* e = benannt(new QLineEdit(this), name);
        filter->addWidget(new QLabel(QString::fromUtf8(titel), this));
        filter->addWidget(e);
        connect(e, &QLineEdit::returnPressed, this, [this] { _SQLStarten(); });
        return e;
    };
    ed_Kostenstelle = feld("ed_Kostenstelle", "Kostenstelle");
    ed_Kostenstelle->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), ed_Kostenstelle));
    ed_Bezeichnung = feld("ed_Bezeichnung", "Bezeichnung%");
    ed_Arbeitsgang = feld("ed_Arbeitsgang", "Arbeitsgang%");
    cb_NurAktive = benannt(new QCheckBox(QStringLiteral("Nur Aktive"), this), "cb_NurAktive");
    cb_NurAktive->setChecked(true);
    filter->addWidget(cb_NurAktive);
    btn_Aktualisieren = benannt(new QPushButton(QStringLiteral("Aktualisieren"), this), "btn_Aktualisieren");
    btn_Zuruecksetzen = benannt(new QPushButton(QStringLiteral("Filter zurücksetzen"), this), "btn_Zuruecksetzen");
    filter->addWidget(btn_Aktualisieren);
    filter->addWidget(btn_Zuruecksetzen);
    v->addLayout(filter);
    auto* sortZeile = new QHBoxLayout;
    sortZeile->addWidget(new QLabel(QStringLiteral("Sortierung:"), this));
    rg_Sortierung = fensterbau::sortierung(this, sortZeile, {"Kostenstelle", "Bezeichnung", "Arbeitsgang"}, 0);
    sortZeile->addStretch();
    v->addLayout(sortZeile);

    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Kostenstellengruppen"), this));
    tv_Gruppen = benannt(new QTreeWidget(this), "tv_Gruppen");
    tv_Gruppen->setHeaderHidden(true);
    links->addWidget(tv_Gruppen, 1);
    btn_AuswahlAufheben = benannt(new QPushButton(QStringLiteral("Auswahl aufheben"), this), "btn_AuswahlAufheben");
    links->addWidget(btn_AuswahlAufheben);
    mitte->addLayout(links);

    ta_View = fensterbau::transaktion(this, "ta_View");
    qry_Kostenstellen = benannt(new mv::db::Query(this), "qry_Kostenstellen");
    ds_Kostenstellen = new mv::db::DataSource(this);
    ds_Kostenstellen->setDataSet(qry_Kostenstellen);
    ds_Kostenstellen->setAutoEdit(false);
    grd_Kostenstellen = fensterbau::gitter(this, "grd_Kostenstellen", ds_Kostenstellen,
                                           {{"KOSTENSTNR", QStringLiteral("Kostenstelle")},
                                            {"KOSTBEZ", QStringLiteral("Bezeichnung")},
                                            {"ARBGANGTEXT", QStringLiteral("Arbeitsgang")},
                                            {"KOSTART", QStringLiteral("Kostenart")},
                                            {"KOSTENSTELLENGRUPPE", QStringLiteral("Gruppe")},
                                            {"FREMDKOST", QStringLiteral("Fremdkostenstelle")}},
                                           {QStringLiteral("ARBGANG"), QStringLiteral("KSTDSATZ"),
                                            QStringLiteral("KGEMKOST"), QStringLiteral("VORLAUFTAGE")});
    grd_Kostenstellen->SetDataCache(false);
    // the pick box: several cost centres at once
    grd_Kostenstellen->MultiSelect = true;
    grd_Kostenstellen->ColumnSelector.SetEnabled(true);
    grd_Kostenstellen->ColumnSelector.SetTitle(QStringLiteral("Auswahl"));
    grd_Kostenstellen->ColumnSelector.Multiselect = true;
    grd_Kostenstellen->KeyField = QStringLiteral("KOSTENSTNR");
    grd_Kostenstellen->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { Uebernehmen(); };
    mitte->addWidget(grd_Kostenstellen, 1);
    v->addLayout(mitte, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Uebernehmen = benannt(new QPushButton(QStringLiteral("Übernehmen"), this), "btn_Uebernehmen");
    btn_Abbrechen = benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "btn_Abbrechen");
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);
    setCancelButton(btn_Abbrechen);

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _SQLStarten(); });
    connect(btn_Zuruecksetzen, &QPushButton::clicked, this, [this] { Zuruecksetzen(); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { tv_Gruppen->setCurrentItem(nullptr); });
    connect(tv_Gruppen, &QTreeWidget::currentItemChanged, this, [this] {
        if (m_gruppenGeladen)
            _SQLStarten();
    });
    connect(rg_Sortierung, &QButtonGroup::idClicked, this, [this] { _SQLStarten(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

TFKostlist::~TFKostlist() = default;

void TFKostlist::gruppenLaden()
{
    if (m_gruppenGeladen || !_dataGlobal)
        return;
    try {
        auto q = datenzugriff::abfrage(
            datenzugriff::gebunden(ta_View),
            QStringLiteral("select g.NUMMER, g.OBERNUMMER, g.BEZEICHNUNG from KOSTENSTGRUPPE g order by g.BEZEICHNUNG"));
        ta_View->ensureActive();
        q->open();
        QHash<int, QTreeWidgetItem*> knoten;
        QList<QPair<int, QTreeWidgetItem*>> kinder;
        for (; !q->eof(); q->next()) {
            auto* k = new QTreeWidgetItem(QStringList{q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString()});
            const int nr = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            k->setData(0, Qt::UserRole, nr);
            knoten.insert(nr, k);
            kinder.append({q->fieldByName(QStringLiteral("OBERNUMMER")).asInteger(), k});
        }
        q->close();
        for (const auto& [ober, k] : kinder) {
            if (QTreeWidgetItem* eltern = knoten.value(ober); eltern && eltern != k)
                eltern->addChild(k);
            else
                tv_Gruppen->addTopLevelItem(k);
        }
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("TFKostlist.FormShow()"),
                                    QStringLiteral("Problem beim Öffnen der Lookup-Tabelle KostenStrGruppe"),
                                    datenzugriff::fehlerText(e), &e);
    }
    tv_Gruppen->setCurrentItem(nullptr);
    m_gruppenGeladen = true;
}

kostenstellen::ListenFilter TFKostlist::filter() const
{
    kostenstellen::ListenFilter f;
    f.nummer = ed_Kostenstelle->text();
    f.bezeichnung = ed_Bezeichnung->text();
    f.arbeitsgang = ed_Arbeitsgang->text();
    f.nurAktive = cb_NurAktive->isChecked();
    if (const QTreeWidgetItem* k = tv_Gruppen->currentItem()) {
        QStringList ids;
        idsSammeln(k, ids);
        f.gruppenIds = ids.join(QLatin1Char(','));
    }
    f.sortierung = qMax(0, rg_Sortierung->checkedId());
    return f;
}

void TFKostlist::_SQLStarten()
{
    if (!_dataGlobal)
        return;
    const kostenstellen::ListenAbfrage a = kostenstellen::listenAbfrage(filter());
    qry_Kostenstellen->close();
    try {
        datenzugriff::gebunden(ta_View);
        qry_Kostenstellen->setDatabase(ta_View->defaultDatabase());
        qry_Kostenstellen->setTransaction(ta_View);
        qry_Kostenstellen->setSql(a.sql);
        fensterbau::parameterSetzen(qry_Kostenstellen, a.parameter);
        ta_View->ensureActive();
        qry_Kostenstellen->open();
    } catch (const std::exception& e) {
        qry_Kostenstellen->close();
        _dataGlobal->_Fehlermeldung_Query(qry_Kostenstellen, QStringLiteral(" TFKostlist._SQLStarten()"),
                                          QStringLiteral("Problem beim Ermitteln der Kostenstellenliste.\r\n")
                                              + datenzugriff::fehlerText(e),
                                          &e);
    }
    btn_Uebernehmen->setEnabled(qry_Kostenstellen->active() && !qry_Kostenstellen->isEmpty());
}

void TFKostlist::Zuruecksetzen()
{
    ed_Kostenstelle->clear();
    ed_Bezeichnung->clear();
    ed_Arbeitsgang->clear();
    if (auto* b = rg_Sortierung->button(0))
        b->setChecked(true);
    if (tv_Gruppen->currentItem())
        tv_Gruppen->setCurrentItem(nullptr);
    else
        _SQLStarten();
}

void TFKostlist::Uebernehmen()
{
    if (!qry_Kostenstellen->active() || qry_Kostenstellen->isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte führen Sie zunächst die Abfrage aus."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    Auswahl_Nummer = qry_Kostenstellen->fieldByName(QStringLiteral("KOSTENSTNR")).asString();
    Auswahl_Name = qry_Kostenstellen->fieldByName(QStringLiteral("ARBGANG")).asString();
    m_uebernommen = markierte();
    m_geschlossen = true;
    setModalResult(mv::vcl::mrOk);
    if (!isModal())
        close();
}

void TFKostlist::Abbrechen()
{
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    m_uebernommen.clear();
    m_geschlossen = true;
    setModalResult(mv::vcl::mrCancel);
    if (!isModal())
        close();
}

QVariantList TFKostlist::Markierte_Kostenstellen() const
{
    return m_geschlossen ? m_uebernommen : markierte();
}

QVariantList TFKostlist::markierte() const
{
    QVariantList l;
    if (!qry_Kostenstellen->active())
        return l;
    const mv::comp::TwowDBGridDataLink& link = grd_Kostenstellen->DataLink();
    for (int i = 0; i < grd_Kostenstellen->Count(); ++i) {
        const int satz = link.RecNoOfIndex(i);
        mv::comp::TwowDBGridNode n;
        if (satz < 0 || !link.GetNodeByRecNo(satz, n) || !n.Selected)
            continue;
        l << QVariantMap{
            {QStringLiteral("KOSTENSTNR"), grd_Kostenstellen->GetAsStringByIndex(i, QStringLiteral("KOSTENSTNR")).toInt()},
            {QStringLiteral("ARBGANG"), grd_Kostenstellen->GetAsStringByIndex(i, QStringLiteral("ARBGANG"))},
            {QStringLiteral("ARBGANGTEXT"), grd_Kostenstellen->GetAsStringByIndex(i, QStringLiteral("ARBGANGTEXT"))}};
    }
    return l;
}

void TFKostlist::doShow()
{
    TFQuorForm_MV::doShow();
    m_geschlossen = false;
    m_uebernommen.clear();
    gruppenLaden();
    _SQLStarten();
}

void TFKostlist::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5) {
        args.key = 0;
        _SQLStarten();
        return;
    }
    if (args.key == Qt::Key_Down && focusWidget() != grd_Kostenstellen
        && qobject_cast<QLineEdit*>(focusWidget())) {
        args.key = 0;
        grd_Kostenstellen->setFocus();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

void TFKostlist::doClose(mv::vcl::CloseAction& action)
{
    qry_Kostenstellen->close();
    fensterbau::abschliessen(ta_View);
    TFQuorForm_MV::doClose(action);
}
