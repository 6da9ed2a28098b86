// The material form's header: the lookups of units and the master storage
// location, the material group, the responsible employee, WPZ, the three
// texts with their editor (F2), the "Rest von" link, the header button, the
// side bar and the quality reports of the quality area (by class name).
#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "articles/daten/warengruppenliste.h"
#include "articles/material/fmatstamm.h"
#include "components/util/warengruppencombo.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/qualitaetsseiten.h"
#include "core/schnittstellen/schnittstellen.h"
#include "output/reports/reportverwaltung.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Builds one lookup combo that shows names but stores numbers: picking the row with NUMMER 4 puts
// 4 into the bound column feld, while anzeige names the column the user reads. The list query may
// still be closed here; lookupsOeffnen opens it and reloads the combo.
mv::vcl::DBLookupComboBox* auswahl(QWidget* eltern, const QString& name, mv::db::DataSource* ds, const char* feld,
                                    mv::db::Query* liste, const char* anzeige)
{
    auto* c = new mv::vcl::DBLookupComboBox(eltern);
    c->setObjectName(name);
    // The combo owns this data source, so it goes with the combo; the list query belongs to the
    // form and is shared by several combos.
    auto* quelle = new mv::db::DataSource(c);
    quelle->setDataSet(liste);
    c->setListSource(quelle);
    c->setKeyField(QStringLiteral("NUMMER"));
    c->setListField(QLatin1String(anzeige));
    c->bind(ds, QLatin1String(feld));
    return c;
}

} // namespace

// Builds the header controls once. pnl_Felder, ta_View, ds_Kopf and pc_Details must exist before
// the call, because the controls are parented, bound or added to them. The list queries are only
// prepared here, and the values of the record are shown later by kopfAnzeigen.
void TFMatstamm::kopfErgaenzen()
{
    // Null when the panel has no form layout; the controls are then still created and bound, but
    // no rows are added or replaced.
    auto* form = qobject_cast<QFormLayout*>(pnl_Felder->layout());
    qryMengEinh = benannt(new mv::db::Query(this), "qryMengEinh");
    qryMengEinh->setTransaction(ta_View);
    qryMengEinh->setSql(QStringLiteral("select NUMMER, MENG_EINH from MENGEINH order by MENG_EINH"));
    qryLagerorte = benannt(new mv::db::Query(this), "qryLagerorte");
    qryLagerorte->setTransaction(ta_View);
    qryLagerorte->setSql(QStringLiteral("select NUMMER, LAGERORT from LAGERORT order by LAGERORT"));

    // units and the master storage location picked by name in place of the
    // number edits
    const struct {
        const char* feld;
        const char* titel;
        // Chooses the list for the combo: true takes qryLagerorte with LAGERORT, false takes
        // qryMengEinh with MENG_EINH, so the three unit fields share one query.
        bool lagerort;
    } lookups[] = {{"MEHNR", "Mengeneinheit", false},
                   {"PREISMENGENEINHEIT", "Preis-ME", false},
                   {"BESTELL_ME", "Bestell-ME", false},
                   {"LAGERORTNR", "Stammlagerort", true}};
    for (const auto& l : lookups) {
        // The plain number edit is found by object name, for example ed_MEHNR, and its successor
        // is called cb_MEHNR.
        auto* edit = findChild<QWidget*>(QStringLiteral("ed_") + QLatin1String(l.feld));
        auto* c = auswahl(pnl_Felder, QStringLiteral("cb_") + QLatin1String(l.feld), ds_Kopf, l.feld,
                          l.lagerort ? qryLagerorte : qryMengEinh, l.lagerort ? "LAGERORT" : "MENG_EINH");
        if (form && edit) {
            // The label has to be fetched before the replacement, since the layout finds it only
            // through the edit that still stands in the row.
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(edit)))
                label->setText(QString::fromUtf8(l.titel));
            // replaceWidget hands back the layout item of the old edit, which the caller must
            // delete. The edit itself is not deleted with it: it stays a child of the panel and
            // has to be hidden, or it would keep showing outside the layout.
            delete form->replaceWidget(edit, c);
            edit->hide();
        }
        // Kept so that lookupsOeffnen can reload each combo after the list queries are open.
        m_lookups << c;
    }

    // material group: the tree of the lookup cache; "F8" picks from the
    // group window and stores at once; the popup clears it
    cbGruppe = new TWarengruppenCombo(_Materialgruppen_Baum_Fuellen, pnl_Felder);
    cbGruppe->setObjectName(QStringLiteral("cbGruppe"));
    cbGruppe->setContextMenuPolicy(Qt::CustomContextMenu);
    btnGruppeF8 = mv::vcl::button(pnl_Felder, QStringLiteral("btnGruppeF8"), QStringLiteral("F8"),
                                  QStringLiteral("Materialgruppe auswählen"));
    Spalte_Schreiben(QStringLiteral("GRUPPE"));
    auto* gruppe = new QHBoxLayout;
    gruppe->addWidget(cbGruppe, 1);
    gruppe->addWidget(btnGruppeF8);
    // The group combo is not bound to the record, so a pick reaches GRUPPE only through
    // Gruppe_Setzen. Qt emits activated for a choice by the user, not for an index set from code,
    // so showing a record does not put it into edit mode. The false leaves the change unsaved in
    // the record.
    connect(cbGruppe, &QComboBox::activated, this,
            [this] { mv::vcl::guarded([this] { Gruppe_Setzen(cbGruppe->Gruppennummer(), false); }); });
    connect(cbGruppe, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        // Group 0 stands for no group; like a pick in the combo it waits in the edited record
        // until the next save.
        m.addAction(QStringLiteral("Materialgruppe löschen"), this,
                    [this] { mv::vcl::guarded([this] { Gruppe_Setzen(0, false); }); });
        m.exec(cbGruppe->mapToGlobal(p));
    });
    connect(btnGruppeF8, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Gruppe_Auswahl(); }); });

    // responsible employee: the login names; WPZ
    cbZustBenutzer = benannt(new mv::vcl::DBComboBox(pnl_Felder), "cbZustBenutzer");
    cbZustBenutzer->setItems(_Report_LoginNamen());
    cbZustBenutzer->bind(ds_Kopf, QStringLiteral("ZUST_BENUTZER"));
    Spalte_Schreiben(QStringLiteral("ZUST_BENUTZER"));
    cbWPZ = benannt(new mv::vcl::DBComboBox(pnl_Felder), "cbWPZ");
    // Each item carries its caption before the tab and the value for WPZ_STATUS after it, so
    // "Erforderlich" stands for 10.
    cbWPZ->setItems({QStringLiteral("Nicht erforderlich\t0"), QStringLiteral("Erforderlich\t10")});
    cbWPZ->bind(ds_Kopf, QStringLiteral("WPZ_STATUS"));
    Spalte_Schreiben(QStringLiteral("WPZ_STATUS"));

    // the texts; F2 opens the text editor
    const struct {
        const char* feld;
        const char* titel;
        // The address of the member, so that the loop can fill dmBeschreibung, dmZusatzinfo and
        // dmBemerkung; eventFilter compares against these pointers.
        mv::vcl::DBMemo** memo;
    } texte[] = {{"BESCHREIBUNG", "Beschreibung (für Bestelltext)", &dmBeschreibung},
                 {"ZUSATZINFO", "Zusatzinformationen", &dmZusatzinfo},
                 {"BEMERKUNG", "Bemerkung", &dmBemerkung}};
    for (const auto& t : texte) {
        auto* m = benannt(new mv::vcl::DBMemo(pnl_Felder), (QByteArray("dm_") + t.feld).constData());
        m->bind(ds_Kopf, QLatin1String(t.feld));
        m->setMaximumHeight(60);
        m->setToolTip(QStringLiteral("Bearbeiten mit [F2]"));
        // Sends the key presses of the memo through eventFilter of this form, which is where F2 is
        // caught.
        m->installEventFilter(this);
        Spalte_Schreiben(QLatin1String(t.feld));
        *t.memo = m;
    }
    if (form) {
        // Row 0 puts the group above the fields already in the layout; the other rows are appended
        // below them, the texts last.
        form->insertRow(0, QStringLiteral("Materialgruppe"), gruppe);
        form->addRow(QStringLiteral("Zuständiger Mitarbeiter"), cbZustBenutzer);
        form->addRow(QStringLiteral("WPZ"), cbWPZ);
        for (const auto& t : texte)
            form->addRow(QString::fromUtf8(t.titel), *t.memo);
    }

    // "Rest von": the material this one was cut from
    lblRestVon = benannt(new QLabel(this), "lblRestVon");
    lblRestVon->setToolTip(QStringLiteral("Ausgangsmaterial öffnen"));
    lblRestVon->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Stays hidden until kopfAnzeigen finds a source material in the record.
    lblRestVon->hide();
    connect(lblRestVon, &QLabel::linkActivated, this, [this] { mv::vcl::guarded([this] { Rest_Von_Oeffnen(); }); });

    // the header button
    btnKopfdaten = benannt(new QToolButton(this), "btnKopfdaten");
    btnKopfdaten->setArrowType(Qt::UpArrow);
    btnKopfdaten->setToolTip(QStringLiteral("Kopfdaten ausblenden"));
    if (auto* kopf = findChild<QWidget*>(QStringLiteral("pnl_Nummer")))
        if (auto* k = qobject_cast<QBoxLayout*>(kopf->layout())) {
            k->insertWidget(2, lblRestVon);
            k->addWidget(btnKopfdaten);
        }
    connect(btnKopfdaten, &QToolButton::clicked, this, [this] { Kopfdaten_Umschalten(); });

    // the quality reports of the quality area, created when first shown
    tsQSBerichte = benannt(new QWidget(pc_Details), "TFQS_Liste");
    // QS_Berichte_Laden adds the embedded form or the notice to this layout without checking for
    // it, so the page needs one from the start.
    new QVBoxLayout(tsQSBerichte);
    pc_Details->addTab(tsQSBerichte, QStringLiteral("QS-Berichte"));
    connect(pc_Details, &QTabWidget::currentChanged, this, [this](int i) {
        if (pc_Details->widget(i) == tsQSBerichte)
            mv::vcl::guarded([this] { QS_Berichte_Laden(); });
    });

    // the side bar files under the material number and its archive group
    qvFormData_ESB = benannt(new TqvFormData(this), "qvFormData_ESB");
    qvFormData_ESB->DMS_GruppenTyp = gt_Material_Stamm;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData*) { Seitenleiste_Fuellen(); };
}

// Opens the two lists and fills the combos; kopfErgaenzen must have run. It can be called again: a
// running transaction and open queries are left as they are, so a repeated call reloads the combos
// without querying the tables anew. An exception ends here, and it is reported only if _dataGlobal
// exists.
void TFMatstamm::lookupsOeffnen()
{
    try {
        if (!ta_View->active())
            ta_View->start();
        for (mv::db::Query* q : {qryMengEinh, qryLagerorte})
            if (!q->active())
                q->open();
        for (mv::vcl::DBLookupComboBox* c : std::as_const(m_lookups))
            c->reloadList();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFMatstamm.FQuorForm_MVCreate()"),
                                        QStringLiteral("Problem beim Öffnen des Materialstamms."), QString(), &ex);
    }
}

// Shows the parts of the header that are not bound to the record: group, source link, quality
// reports and side bar. Without a material the record is not read; the group is cleared and the
// link hidden.
void TFMatstamm::kopfAnzeigen()
{
    const int nr = MaterialNr();
    const int gruppe = nr > 0 ? qry_Kopf->fieldByName(QStringLiteral("GRUPPE")).asInteger() : 0;
    // A group number that the combo cannot select leaves it empty, so the group of the previous
    // material does not stay visible.
    if (!cbGruppe->Waehlen(gruppe))
        cbGruppe->Leeren();
    const int restVon = nr > 0 ? qry_Kopf->fieldByName(QStringLiteral("REST_VON_MATERIALNR")).asInteger() : 0;
    lblRestVon->setVisible(restVon > 0);
    // The link target is the fixed word "rest"; with source 120 the text reads "Rest von 120". The
    // number is not taken from the link: Rest_Von_Oeffnen reads it from the record again.
    lblRestVon->setText(restVon > 0 ? QStringLiteral("<a href=\"rest\">Rest von %1</a>").arg(restVon) : QString());
    QS_Berichte_Laden();
    qvFormData_ESB->ESB_Aktualisieren(1);
}

// Common path for the combo, its popup and the F8 choice. It does nothing without a loaded
// material.
void TFMatstamm::Gruppe_Setzen(int Gruppe, bool Speichern_)
{
    if (MaterialNr() <= 0)
        return;
    mv::db::Field& f = qry_Kopf->fieldByName(QStringLiteral("GRUPPE"));
    // An unchanged group does not put the record into edit mode. A null column is written even if
    // Gruppe is 0, so clearing the group stores 0 and not null.
    if (f.asInteger() != Gruppe || f.isNull()) {
        if (!qry_Kopf->isEditing())
            qry_Kopf->edit();
        f.setAsInteger(Gruppe);
    }
    // The popup and F8 change the group without touching the combo, so it is brought in line here.
    if (!cbGruppe->Waehlen(Gruppe))
        cbGruppe->Leeren();
    if (Speichern_)
        Speichern();
}

void TFMatstamm::Gruppe_Auswahl()
{
    if (MaterialNr() <= 0)
        return;
    int gruppe = 0;
    QString name;
    // False means that no group was taken over; record and combo stay as they were.
    if (!_Materialgruppe_Auswahl(gruppe, name, true))
        return;
    // a different pick is stored at once
    if (gruppe != qry_Kopf->fieldByName(QStringLiteral("GRUPPE")).asInteger())
        Gruppe_Setzen(gruppe, true);
}

void TFMatstamm::Rest_Von_Oeffnen()
{
    const int restVon = MaterialNr() > 0 ? qry_Kopf->fieldByName(QStringLiteral("REST_VON_MATERIALNR")).asInteger() : 0;
    if (restVon <= 0)
        return;
    // the source material is the new window's key while it is made
    TFMatstamm* f = _Formular_Mit_Schluessel<TFMatstamm>(parentWidget(), TFormularSchluessel(restVon));
    f->move(pos() + QPoint(20, 20));
    f->show();
}

// Toggles by m_kopfZu, which Kopfdaten_Zu also reports. The scroll area around the fields is
// hidden if there is one, otherwise the panel itself. The arrow points down while the header is
// closed.
void TFMatstamm::Kopfdaten_Umschalten()
{
    QWidget* felder = findChild<QScrollArea*>(QStringLiteral("sb_Felder"));
    if (!felder)
        felder = pnl_Felder;
    m_kopfZu = !m_kopfZu;
    felder->setVisible(!m_kopfZu);
    btnKopfdaten->setArrowType(m_kopfZu ? Qt::DownArrow : Qt::UpArrow);
    btnKopfdaten->setToolTip(m_kopfZu ? QStringLiteral("Kopfdaten einblenden") : QStringLiteral("Kopfdaten ausblenden"));
}

// Sets the filing keys from the current record: material 120 gives the id "120" and the text
// "Material 120". Without a material they become empty and the group number 0, so nothing is filed
// under the previous one.
void TFMatstamm::Seitenleiste_Fuellen()
{
    const int nr = MaterialNr();
    qvFormData_ESB->DokuAblage_IDStr = nr > 0 ? QString::number(nr) : QString();
    qvFormData_ESB->SetDMS_Gruppen_Nr(nr > 0 ? qry_Kopf->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger() : 0);
    qvFormData_ESB->DMS_Gruppen_Text = nr > 0 ? QStringLiteral("Material ") + QString::number(nr) : QString();
}

// Called on a tab change and from kopfAnzeigen. Until the page is first shown it returns without
// creating anything; after that it passes the current number on at each call, even while another
// page is in front. Without a material the number is an empty string.
void TFMatstamm::QS_Berichte_Laden()
{
    const QString nr = MaterialNr() > 0 ? QString::number(MaterialNr()) : QString();
    if (!m_qsEingebettet) {
        // embedded once the page is shown
        if (pc_Details->currentWidget() != tsQSBerichte)
            return;
        // Set before the form is created, so a class that is not available is tried and reported
        // once; later calls find QS_Liste null and do nothing, and the notice is not added twice.
        m_qsEingebettet = true;
        const QString klasse = QStringLiteral("TFQS_Liste");
        mv::vcl::Form* f =
            Formularregister().vorhanden(klasse) ? Formularregister().erzeugen(klasse, tsQSBerichte) : nullptr;
        if (!f) {
            auto* hinweis = benannt(new QLabel(_Nicht_Enthalten_Text(klasse), tsQSBerichte), "lblNichtVerfuegbar");
            _Nicht_Enthalten_Melden(klasse);
            hinweis->setAlignment(Qt::AlignCenter);
            tsQSBerichte->layout()->addWidget(hinweis);
            return;
        }
        // the material is key kind 3 of the quality area
        f->setObjectName(QStringLiteral("QSBERICHT_") + objectName());
        // The properties are set before the form is embedded and shown, so they are in place by
        // the time it appears.
        f->setProperty("OwnerForm", QVariant::fromValue<QObject*>(this));
        f->setProperty("Schluesselart", 3);
        f->setFormStyle(mv::vcl::FormStyle::Normal);
        f->embedIn(tsQSBerichte);
        tsQSBerichte->layout()->addWidget(f);
        f->show();
        QS_Liste = f;
    }
    // QS_Liste is a QPointer and turns null if the embedded form is destroyed; the reload is then
    // skipped.
    if (QS_Liste)
        Schnittstelle<IQualitaetsseiten>().Berichtsliste_Laden(*QS_Liste, nr);
}

// Takes F2 in the text memos while a material is loaded. Without a material, and for other keys or
// objects, the event goes on to the base class.
bool TFMatstamm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2
        && (o == dmBeschreibung || o == dmZusatzinfo || o == dmBemerkung) && MaterialNr() > 0) {
        // The editor gets qry_Kopf and a column name, so it works on the record of this window.
        mv::vcl::guarded([this, o] {
            const QString nr = QString::number(MaterialNr());
            if (o == dmBeschreibung)
                _Materialtext_Bearbeiten(this, QStringLiteral("Beschreibung (für Bestelltext)"),
                                         QStringLiteral("Beschreibung (für Bestelltext)"), QString(), QString(),
                                         qry_Kopf, QStringLiteral("BESCHREIBUNG"));
            else
                _Materialtext_Bearbeiten(this, QStringLiteral("Bemerkung für Material ") + nr,
                                         QStringLiteral("Bemerkung für Material ") + nr, QString(), QString(), qry_Kopf,
                                         QStringLiteral("BEMERKUNG"));
        });
        // The key counts as handled, so the memo does not receive it as well.
        return true;
    }
    return TFSatzfenster::eventFilter(o, e);
}
