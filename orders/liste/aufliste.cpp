#include "orders/liste/aufliste.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "admin/lookup/datalookup.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "orders/daten/auftragsarten.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {
// the value of the user entry "[Alle]"
const QString kAlle = QStringLiteral(" ");
} // namespace

TFAufliste::TFAufliste(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAufliste"));
    setClassName(QStringLiteral("TFAufliste"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(1000, 620);
    IBTransView = fensterbau::transaktion(this, "IBTransView");
    dse_Aufstamm = benannt(new mv::db::Query(this), "dse_Aufstamm");
    dse_Aufstamm->setTransaction(IBTransView);
    fensterbau::anbinden({IBTransView}, {dse_Aufstamm});
    ds_Aufstamm = benannt(new mv::db::DataSource(this), "ds_Aufstamm");
    ds_Aufstamm->setDataSet(dse_Aufstamm);

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Übersicht über Aufträge"),
                               QStringLiteral("Wählen Sie hier einen Auftrag aus. Geben Sie Filterkriterien ein und "
                                              "aktualisieren Sie die Liste mit F5."),
                               40);
    v->addWidget(ip_Kopf);
    auto* filter = new QGridLayout;
    auto ziffern = [](QLineEdit* e) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        return e;
    };
    edt_AuftragNr = ziffern(benannt(new QLineEdit(this), "edt_AuftragNr"));
    edKundenNr = ziffern(benannt(new QLineEdit(this), "edKundenNr"));
    edKundenNr->setMaxLength(5);
    BtKundenNr = mv::vcl::button(this, QStringLiteral("BtKundenNr"), QStringLiteral("..."), QStringLiteral("Kunden-Liste"));
    edProjektnr = benannt(new QLineEdit(this), "edProjektnr");
    edBestellnr = benannt(new QLineEdit(this), "edBestellnr");
    cbAuftragsArt = benannt(new QComboBox(this), "cbAuftragsArt");
    cbxUser = benannt(new QComboBox(this), "cbxUser");
    auto* kunde = new QHBoxLayout;
    kunde->addWidget(edKundenNr);
    kunde->addWidget(BtKundenNr);
    int spalte = 0;
    auto feld = [&](const char* text, QWidget* w, QLayout* l = nullptr) {
        filter->addWidget(new QLabel(QString::fromUtf8(text), this), 0, spalte);
        if (l)
            filter->addLayout(l, 1, spalte++);
        else
            filter->addWidget(w, 1, spalte++);
    };
    feld("Auftrags-\r\nnummer", edt_AuftragNr);
    feld("Kunden-\r\nnummer", nullptr, kunde);
    feld("Projekt-\r\nnummer%", edProjektnr);
    feld("Bestell-\r\nnummer%", edBestellnr);
    feld("Auftragstyp", cbAuftragsArt);
    feld("Eingabe", cbxUser);
    btFilter_aktivieren = mv::vcl::button(this, QStringLiteral("btFilter_aktivieren"), QStringLiteral("Aktualisieren"),
                                          QStringLiteral("Datenmenge gemäß Filter aktivieren."));
    btClearFilter = mv::vcl::button(this, QStringLiteral("btClearFilter"), QStringLiteral("X"),
                                    QStringLiteral("Filtereinstellungen zurückstellen"));
    filter->addWidget(btFilter_aktivieren, 1, spalte++);
    filter->addWidget(btClearFilter, 1, spalte);
    v->addLayout(filter);

    ip_Liste = fensterbau::kopf(this, QStringLiteral("Aufträge"), QString(), 24, "ip_Liste");
    v->addWidget(ip_Liste);
    wowGrdAuftrag = fensterbau::gitter(this, "wowGrdAuftrag", ds_Aufstamm,
                                       {{"AUFTRAGTYP", QStringLiteral("Auftragstyp")},
                                        {"AUFTRAGNR", QStringLiteral("Auftrag")},
                                        {"KUNDENUM", QStringLiteral("Kunden-~nummer")},
                                        {"NAME", QStringLiteral("Kunde")},
                                        {"BESTDATUM", QStringLiteral("Eingabe-~datum")},
                                        {"BESTELLNR", QStringLiteral("Bestell-~nummer")},
                                        {"PROJEKTNR", QStringLiteral("Projekt-~nummer")},
                                        {"BEARBEITER", QStringLiteral("Eingabe")}});
    {
        auto& spalten = wowGrdAuftrag->Columns();
        spalten.ColumnByName(QStringLiteral("AUFTRAGTYP"))->SetName(QStringLiteral("Auftragtyp"));
        spalten.ColumnByName(QStringLiteral("AUFTRAGNR"))->SetName(QStringLiteral("Auftrag"));
        spalten.ColumnByName(QStringLiteral("KUNDENUM"))->SetName(QStringLiteral("KundeNummer"));
        spalten.ColumnByName(QStringLiteral("NAME"))->SetName(QStringLiteral("Kunde"));
        spalten.ColumnByName(QStringLiteral("BESTDATUM"))->SetFormatString(QStringLiteral("dd.mm.yy"));
    }
    wowGrdAuftrag->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { Uebernehmen(); };
    wowGrdAuftrag->installEventFilter(this);
    v->addWidget(wowGrdAuftrag, 1);

    auto* fuss = new QHBoxLayout;
    lbl_OptimierterFilterHinweis = benannt(
        new QLabel(QStringLiteral("Hinweis: Die Filterung der Aufträge wurde systemseitig optimiert und auf\r\nmaximal "
                                  "100 Aufträge beschränkt. Bitte geben Sie weitere Filterkriterien an."),
                   this),
        "lbl_OptimierterFilterHinweis");
    lbl_OptimierterFilterHinweis->setStyleSheet(QStringLiteral("color: red"));
    lbl_OptimierterFilterHinweis->setVisible(false);
    fuss->addWidget(lbl_OptimierterFilterHinweis, 1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Schließen"));
    btn_Uebernehmen->setEnabled(false);
    fuss->addWidget(btn_Uebernehmen);
    fuss->addWidget(btn_Abbrechen);
    v->addLayout(fuss);

    setKeyPreview(true);
    connect(btFilter_aktivieren, &QPushButton::clicked, this, [this] { _Suche_Starten(false); });
    connect(btClearFilter, &QPushButton::clicked, this, [this] { Filter_Zuruecksetzen(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Schliessen(); });
    connect(BtKundenNr, &QPushButton::clicked, this, [this] {
        int nr = 0;
        if (_Kundenliste_Auswahl(nr))
            edKundenNr->setText(QString::number(nr));
    });
    for (QLineEdit* e : {edt_AuftragNr, edKundenNr, edProjektnr, edBestellnr})
        connect(e, &QLineEdit::textEdited, this, [this] { geaendert(); });
    for (QComboBox* c : {cbAuftragsArt, cbxUser})
        connect(c, &QComboBox::activated, this, [this] { geaendert(); });
    for (QLineEdit* e : {edKundenNr, edProjektnr, edBestellnr})
        connect(e, &QLineEdit::returnPressed, this, [this] { _Suche_Starten(false); });
    connect(edt_AuftragNr, &QLineEdit::returnPressed, this, [this] {
        // an order number that leaves one order takes it at once
        _Suche_Starten(false);
        if (wowGrdAuftrag->Count() == 1)
            Uebernehmen();
    });
    cbAuftragsArt->installEventFilter(this);
    edt_AuftragNr->installEventFilter(this);
}

TFAufliste::~TFAufliste() = default;

void TFAufliste::FormCreate()
{
    setCaption(ip_Kopf->Title());
    lbl_OptimierterFilterHinweis->setVisible(false);
    for (QLineEdit* e : {edt_AuftragNr, edKundenNr, edProjektnr, edBestellnr})
        e->clear();
    benutzerFuellen();
    Filter_Zuruecksetzen();
}

int TFAufliste::KundenNr() const
{
    return edKundenNr->text().trimmed().toInt();
}

void TFAufliste::SetKundenNr(int Nummer)
{
    if (Nummer > 0)
        edKundenNr->setText(QString::number(Nummer));
}

void TFAufliste::benutzerFuellen()
{
    cbxUser->clear();
    cbxUser->addItem(QStringLiteral("[Alle]"), kAlle);
    if (!_dataGlobal)
        return;
    try {
        mv::db::Query q(this);
        q.setTransaction(IBTransView);
        q.setSql(QStringLiteral("Select * From APPGUARD_USER Order by NAME_ANMELDUNG"));
        IBTransView->ensureActive();
        q.open();
        for (; !q.eof(); q.next())
            cbxUser->addItem(q.fieldByName(QStringLiteral("NAME_ANREDE")).asString(),
                             QString::number(q.fieldByName(QStringLiteral("NUMMER")).asInteger()));
        q.close();
    } catch (const std::exception& e) {
        _dataGlobal->_Fehlermeldung(QStringLiteral("TFAufliste.FormCreate()"),
                                    QStringLiteral("Fehler beim Ermitteln der Benutzer."), QString::fromUtf8(e.what()), &e);
    }
}

void TFAufliste::auftragsartenFuellen()
{
    QStringList arten;
    if (_dataLookUp) {
        QString text;
        cbAuftragsArt->setProperty("mv_version", _dataLookUp->_Get_Auftragstypen_Liste(text, false, -1));
        for (const QString& zeile : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            arten << zeile.section(QLatin1Char('\t'), 0, 0);
    } else if (_dataGlobal) {
        try {
            mv::db::Query q(this);
            q.setTransaction(IBTransView);
            q.setSql(QStringLiteral("select a.BEZEICHNUNG from AUFTRAGSTYP a where a.NUMMER > 0 order by a.REIHENFOLGE"));
            IBTransView->ensureActive();
            q.open();
            for (; !q.eof(); q.next())
                arten << q.fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
            q.close();
        } catch (const std::exception& e) {
            _dataGlobal->_Fehlermeldung(QStringLiteral("TFAufliste.FormShow()"),
                                        QStringLiteral("Fehler beim Ermitteln der Auftragstypen."),
                                        QString::fromUtf8(e.what()), &e);
        }
    }
    cbAuftragsArt->clear();
    cbAuftragsArt->addItems(aufliste::Auftragsarten_Liste(arten));
}

void TFAufliste::doShow()
{
    TFQuorForm_MV::doShow();
    auftragsartenFuellen();
    // the preset kind entry, searched from the end; none when no text matches
    const QString vorgabe = _dataGlobal && !_dataGlobal->Auftragsliste_Auftragsfilter.isEmpty()
                                ? _dataGlobal->Auftragsliste_Auftragsfilter
                                : QStringLiteral("Alle Aufträge");
    int index = -1;
    for (int i = cbAuftragsArt->count() - 1; i >= 0; --i)
        if (cbAuftragsArt->itemText(i) == vorgabe) {
            index = i;
            break;
        }
    cbAuftragsArt->setCurrentIndex(index);
    _Suche_Starten(true);
    cbAuftragsArt->setToolTip(cbAuftragsArt->currentText());
    const QString fokus = _dataGlobal && !_dataGlobal->Auftrag_Liste_FocusControl.isEmpty()
                              ? _dataGlobal->Auftrag_Liste_FocusControl
                              : QStringLiteral("edt_AuftragNr");
    if (QWidget* w = T_dataGlobal::_Komponente_Suchen(this, fokus, edt_AuftragNr))
        w->setFocus();
}

aufliste::Filter TFAufliste::Filter() const
{
    aufliste::Filter f;
    f.AuftragNr = edt_AuftragNr->text();
    f.KundenNr = edKundenNr->text();
    f.ProjektNr = edProjektnr->text();
    f.BestellNr = edBestellnr->text();
    f.ArtGewaehlt = cbAuftragsArt->currentIndex() >= 0;
    f.Auftragsart = f.ArtGewaehlt ? cbAuftragsArt->currentText() : QString();
    if (cbxUser->currentIndex() >= 0 && cbxUser->currentData().toString() != kAlle)
        f.Bearbeiter = cbxUser->currentText();
    return f;
}

void TFAufliste::_Suche_Starten(bool Begrenzt)
{
    lbl_OptimierterFilterHinweis->setVisible(false);
    for (QLineEdit* e : {edt_AuftragNr, edKundenNr, edProjektnr, edBestellnr})
        e->setText(e->text().trimmed());
    const aufliste::Abfrage a = aufliste::Abfrage_Bilden(Filter(), Begrenzt);
    if (!a.Fehler.isEmpty()) {
        mv::vcl::messageDlg(a.Fehler, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!_SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql))
        return;
    btFilter_aktivieren->setEnabled(false);
    {
        mv::vcl::WaitCursor sanduhr(Qt::BusyCursor);
        try {
            dse_Aufstamm->close();
            if (IBTransView->active())
                IBTransView->commit();
            IBTransView->start();
            dse_Aufstamm->setSql(a.Sql);
            fensterbau::parameterSetzen(dse_Aufstamm, a.Werte);
            wowGrdAuftrag->BeginUpdate();
            wowGrdAuftrag->Clear();
            dse_Aufstamm->open();
            dse_Aufstamm->close();
            artenFaerben();
            wowGrdAuftrag->EndUpdate();
        } catch (const std::exception& e) {
            dse_Aufstamm->close();
            wowGrdAuftrag->EndUpdate();
            if (_dataGlobal)
                _dataGlobal->_Fehlermeldung_Query(
                    dse_Aufstamm, QStringLiteral("TFAufliste._Suche_Starten()"),
                    QStringLiteral("Fehler beim Ermitteln der Auftragsliste.\r\n") + QString::fromUtf8(e.what()), &e);
        }
        btn_Uebernehmen->setEnabled(wowGrdAuftrag->Count() > 0);
        lbl_OptimierterFilterHinweis->setVisible(a.Begrenzt);
        QCoreApplication::processEvents();
    }
    btFilter_aktivieren->setEnabled(true);
    aktualisierenFarbe(false);
}

void TFAufliste::artenFaerben()
{
    // the kind cells in the colours of their kind
    auto& link = wowGrdAuftrag->DataLink();
    for (int i = 0; i < link.RecordCount(); ++i) {
        QColor hintergrund, schrift;
        auftragsart::farben(link.GetAsStringByRecNo(i, QStringLiteral("Auftragtyp")), hintergrund, schrift);
        link.SetCellColorsByRecNo(i, QStringLiteral("Auftragtyp"),
                                  mv::comp::RGBColor(hintergrund.red(), hintergrund.green(), hintergrund.blue()),
                                  mv::comp::RGBColor(schrift.red(), schrift.green(), schrift.blue()), 0);
    }
}

void TFAufliste::Filter_Zuruecksetzen()
{
    for (QLineEdit* e : {edt_AuftragNr, edKundenNr, edProjektnr, edBestellnr})
        e->clear();
    cbAuftragsArt->setCurrentIndex(cbAuftragsArt->count() > 0 ? 0 : -1);
    cbxUser->setCurrentIndex(0);
    aktualisierenFarbe(true);
}

void TFAufliste::geaendert()
{
    aktualisierenFarbe(true);
}

void TFAufliste::aktualisierenFarbe(bool rot)
{
    btFilter_aktivieren->setStyleSheet(rot ? QStringLiteral("color: red") : QString());
}

bool TFAufliste::Uebernehmen()
{
    if (wowGrdAuftrag->Count() == 0)
        return false;
    const QString nr = wowGrdAuftrag->GetAsString(QStringLiteral("Auftrag")).trimmed();
    Auswahl_Nummer = nr;
    if (isModal()) {
        setModalResult(mv::vcl::mrOk);
        return true;
    }
    // opened as a window: the order opens in the order form
    _Auftrag_Oeffnen_Text(nr);
    return true;
}

void TFAufliste::Schliessen()
{
    Auswahl_Nummer.clear();
    if (isModal())
        setModalResult(mv::vcl::mrCancel);
    else
        close();
}

void TFAufliste::doClose(mv::vcl::CloseAction& action)
{
    dse_Aufstamm->close();
    fensterbau::abschliessen(IBTransView);
    TFQuorForm_MV::doClose(action);
    if (!isModal())
        action = mv::vcl::CloseAction::Free;
}

void TFAufliste::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5) {
        if (btFilter_aktivieren->isEnabled())
            _Suche_Starten(false);
        args.key = 0;
        return;
    }
    if (args.key == Qt::Key_Escape) {
        // closes without clearing the pick
        args.key = 0;
        if (isModal())
            setModalResult(mv::vcl::mrCancel);
        else
            close();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

bool TFAufliste::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (o == wowGrdAuftrag && enter) {
            Uebernehmen();
            return true;
        }
        if (o == cbAuftragsArt && enter) {
            _Suche_Starten(false);
            return true;
        }
    }
    if (o == edt_AuftragNr && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, edt_AuftragNr, [this] { edt_AuftragNr->selectAll(); });
    return TFQuorForm_MV::eventFilter(o, e);
}
