#include "partners/adresswahl/adresslisten.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;

namespace {

bool istEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

// --- invoice addresses of a customer ------------------------------------------------------------

TFRechAdLst::TFRechAdLst(QWidget* owner)
    : TAdressListe(owner, "FRechAdLst", QStringLiteral("TFRechAdLst"),
                   QStringLiteral("Wählen Sie eine Rechnungsadresse zum Kunden aus."),
                   QStringLiteral("Wählen Sie eine Rechnungsadresse zum Kunden aus."),
                   {{"NAME", QStringLiteral("Name")},
                    {"BEZEICHNUNG", QStringLiteral("Bezeichnung")},
                    {"STRASSE", QStringLiteral("Strasse")},
                    {"LAND", QStringLiteral("Land")},
                    {"PLZ", QStringLiteral("Plz")},
                    {"ORT", QStringLiteral("Ort")}})
{
    KundenNr = Formular_Schluessel.trimmed();
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
    grd_Adressen->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) {
        if (Hat_Zeilen())
            Uebernehmen();
    };
}

void TFRechAdLst::doShow()
{
    TAdressListe::doShow();
    Auswahl_Nummer.clear();
    lbl_Liste->setText(QStringLiteral("Rechnungsadressen zu Kundennummer ") + KundenNr);
    Laden(QStringLiteral("select kra.* from KDRECHAD kra where kra.KUNDENNR = :KUNDENNR order by kra.NUMMER"),
          {{QStringLiteral("KUNDENNR"), KundenNr}}, QStringLiteral("TFRechAdLst.FQuorForm_MVShow()"),
          QStringLiteral("Fehler beim Ausführen der Abfrage (Rechnungsadressen ermitteln).\r\n"));
    btn_Uebernehmen->setEnabled(Hat_Zeilen());
}

void TFRechAdLst::Uebernehmen()
{
    if (!Hat_Zeilen())
        return;
    Auswahl_Nummer = Aktuelle_Nummer();
    setModalResult(mv::vcl::mrOk);
}

void TFRechAdLst::Abbrechen()
{
    Auswahl_Nummer.clear();
    setModalResult(mv::vcl::mrCancel);
}

// --- delivery addresses of a customer ----------------------------------------------------------

TFKdLadLst::TFKdLadLst(QWidget* owner)
    : TAdressListe(owner, "FKdLadLst", QStringLiteral("TFKdLadLst"), QStringLiteral("Liste der Lieferadressen"),
                   QStringLiteral("Wählen Sie aus der Liste der Lieferadressen eine Lieferadresse aus."),
                   {{"KUNDENNR", QStringLiteral("Kunden-~nummer")},
                    {"NAME", QStringLiteral("Name")},
                    {"BEZEICHNUNG", QStringLiteral("Bezeichnung")},
                    {"STRASSE", QStringLiteral("Strasse")},
                    {"PLZ", QStringLiteral("PLZ")},
                    {"ORT", QStringLiteral("Ort")},
                    {"LAND", QStringLiteral("Land")}})
{
    KundenNr = Formular_Schluessel.trimmed();
    grd_Adressen->installEventFilter(this);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
    grd_Adressen->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { Uebernehmen(); };
}

void TFKdLadLst::FormCreate()
{
    _Lieferadressen_Ermitteln();
}

void TFKdLadLst::_Lieferadressen_Ermitteln()
{
    if (Laden(QStringLiteral("select kla.NUMMER, KUNDENNR, kla.NAME, kla.BEZEICHNUNG, kla.STRASSE, kla.PLZ, kla.ORT, "
                             "kla.LAND from KDLIEFAD kla where kla.KUNDENNR = :cKundenNr order by upper(kla.NAME), "
                             "kla.NUMMER"),
              {{QStringLiteral("cKundenNr"), KundenNr}}, QStringLiteral("TFKdLadLst._Lieferadressen_Ermitteln()"),
              QStringLiteral("Fehler beim Ausführen der Abfrage (Lieferadressen ermitteln).\r\n")))
        lbl_Liste->setText(QStringLiteral("Lieferadressen zu Kundennummer ") + KundenNr);
    else
        lbl_Liste->setText(QStringLiteral("Lieferadressen"));
}

void TFKdLadLst::Uebernehmen()
{
    if (!Hat_Zeilen()) {
        mv::vcl::messageDlg(
            QStringLiteral("Übernahme nicht möglich:\r\nEs sind keine Lieferadressen zu diesem Kunden vorhanden."),
            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    Auswahl_Nummer = Aktuelle_Nummer();
    setModalResult(mv::vcl::mrOk);
}

void TFKdLadLst::Abbrechen()
{
    Auswahl_Nummer.clear();
    setModalResult(mv::vcl::mrCancel);
}

void TFKdLadLst::Springen(const QChar& Zeichen)
{
    if (!Hat_Zeilen() || Zeichen.isNull())
        return;
    const QString z = QString(Zeichen).toUpper();
    const QString zurueck = Aktuelle_Nummer();
    for (qry_Adressen->first(); !qry_Adressen->eof(); qry_Adressen->next())
        if (qry_Adressen->fieldByName(QStringLiteral("NAME")).asString().toUpper().startsWith(z))
            return;
    qry_Adressen->locate(QStringLiteral("NUMMER"), zurueck.toInt());
}

bool TFKdLadLst::eventFilter(QObject* o, QEvent* e)
{
    if (o == grd_Adressen && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (istEnter(e)) {
            Uebernehmen();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            Abbrechen();
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && t[0].isPrint() && !t[0].isSpace()) {
            Springen(t[0]);
            return true;
        }
    }
    return TAdressListe::eventFilter(o, e);
}

// --- all delivery addresses ------------------------------------------------------------------------

TFGlobaleLieferAdressenListe::TFGlobaleLieferAdressenListe(QWidget* owner)
    : TAdressListe(owner, "FGlobaleLieferAdressenListe", QStringLiteral("TFGlobaleLieferAdressenListe"),
                   QStringLiteral("Alle Lieferadressen"),
                   QStringLiteral("Wählen Sie hier aus allen verfügbaren Lieferadressen eine Lieferadresse aus. "
                                  "Verwenden Sie die Filtereinstellungen, um Ihre Suche auf bestimmte Kunden "
                                  "einzuschränken."),
                   {{"KUNDENNR", QStringLiteral("Kunden-~nummer")},
                    {"NAME", QStringLiteral("Name")},
                    {"BEZEICHNUNG", QStringLiteral("Bezeichnung")},
                    {"STRASSE", QStringLiteral("Straße")},
                    {"PLZ", QStringLiteral("Plz")},
                    {"ORT", QStringLiteral("Ort")}},
                   QStringLiteral("Schließen"))
{
    auto* zeile = new QHBoxLayout(m_oben);
    zeile->setContentsMargins(0, 0, 0, 0);
    edt_Kundennummer = benannt(new QLineEdit(m_oben), "edt_Kundennummer");
    edt_Kundennummer->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edt_Kundennummer));
    edt_Name = benannt(new QLineEdit(m_oben), "edt_Name");
    edt_Bezeichnung = benannt(new QLineEdit(m_oben), "edt_Bezeichnung");
    cb_Sortierfolge = benannt(new QComboBox(m_oben), "cb_Sortierfolge");
    cb_Sortierfolge->addItems({QStringLiteral("Aufwärts"), QStringLiteral("Abwärts")});
    cb_Sortierfeld = benannt(new QComboBox(m_oben), "cb_Sortierfeld");
    cb_Sortierfeld->addItems({QStringLiteral("Kundennummer"), QStringLiteral("Name")});
    cb_Sortierfeld->setCurrentIndex(1);
    for (auto [text, w] : {std::pair<const char*, QWidget*>{"Kundennummer", edt_Kundennummer},
                           {"Name%", edt_Name},
                           {"Bezeichnung%", edt_Bezeichnung},
                           {"Sortierung", cb_Sortierfolge},
                           {"nach", cb_Sortierfeld}}) {
        zeile->addWidget(new QLabel(QString::fromUtf8(text), m_oben));
        zeile->addWidget(w);
    }
    btn_Aktualisieren = fensterbau::knopf(m_oben, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Lieferadressen ermitteln"));
    btn_FilterLoeschen = fensterbau::knopf(m_oben, QStringLiteral("btn_FilterLoeschen"), QStringLiteral("Filter löschen"));
    zeile->addWidget(btn_Aktualisieren);
    zeile->addWidget(btn_FilterLoeschen);
    m_oben->setVisible(true);

    for (QLineEdit* e : {edt_Kundennummer, edt_Name, edt_Bezeichnung})
        connect(e, &QLineEdit::returnPressed, this, [this] { _Lieferadressen_Ermitteln(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Lieferadressen_Ermitteln(); });
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
    grd_Adressen->installEventFilter(this);
    grd_Adressen->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { Uebernehmen(); };
}

void TFGlobaleLieferAdressenListe::FormCreate()
{
    _Lieferadressen_Ermitteln();
}

void TFGlobaleLieferAdressenListe::_Lieferadressen_Ermitteln()
{
    QStringList sql{QStringLiteral("select kla.NUMMER, kla.KUNDENNR, kla.NAME, "),
                    QStringLiteral("kla.BEZEICHNUNG, kla.STRASSE, kla.PLZ, kla.ORT "),
                    QStringLiteral("from KDLIEFAD kla "), QStringLiteral("where kla.NUMMER > 0 ")};
    QVariantMap werte;
    const QString kdnr = edt_Kundennummer->text().trimmed();
    if (!kdnr.isEmpty()) {
        sql << QStringLiteral("and kla.KUNDENNR = :iKundenNr");
        werte.insert(QStringLiteral("iKundenNr"), kdnr);
    }
    // both texts are prefixes, in any case
    const QString name = edt_Name->text().trimmed();
    if (!name.isEmpty()) {
        sql << QStringLiteral("and upper(kla.NAME) starting with :cName");
        werte.insert(QStringLiteral("cName"), name.toUpper());
    }
    const QString bez = edt_Bezeichnung->text().trimmed();
    if (!bez.isEmpty()) {
        sql << QStringLiteral("and upper(kla.BEZEICHNUNG) starting with :cBezeichnung");
        werte.insert(QStringLiteral("cBezeichnung"), bez.toUpper());
    }
    sql << (cb_Sortierfeld->currentIndex() == 0 ? QStringLiteral("order by kla.KUNDENNR ")
                                                 : QStringLiteral("order by kla.NAME "))
               + (cb_Sortierfolge->currentIndex() == 1 ? QStringLiteral("desc") : QStringLiteral("asc"));
    const QString text = sql.join(QStringLiteral("\r\n"));
    if (!_SQL_Anzeigen(zQuorSQLAnzeige(), text))
        return;
    Laden(text, werte, QStringLiteral("TFGlobaleLieferAdressenListe._Lieferadressen_Ermitteln()"),
          QStringLiteral("Fehler beim Ausführen der Abfrage (Lieferadressen ermitteln).\r\n"));
    if (!Hat_Zeilen())
        return;
    const bool eine = qry_Adressen->recordCount() == 1;
    qry_Adressen->first();
    if (eine)
        grd_Adressen->setFocus();
}

void TFGlobaleLieferAdressenListe::Uebernehmen()
{
    if (!Hat_Zeilen()) {
        mv::vcl::messageDlg(QStringLiteral("Übernehmen nicht möglich:\r\nDie Ergebnisliste ist leer."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    Gewaehlte_Nummer = Aktuelle_Nummer().toInt();
    setModalResult(mv::vcl::mrOk);
}

void TFGlobaleLieferAdressenListe::Filter_Loeschen()
{
    edt_Kundennummer->clear();
    edt_Name->clear();
    edt_Bezeichnung->clear();
}

bool TFGlobaleLieferAdressenListe::eventFilter(QObject* o, QEvent* e)
{
    if (o == grd_Adressen && istEnter(e)) {
        Uebernehmen();
        return true;
    }
    return TAdressListe::eventFilter(o, e);
}
