// The row commands of the drawings tab's path and report cells, offered
// in the grid's popup.
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include "articles/dokumente/fzeichnungen.h"
#include "components/grid/dbgrid.h"
#include "admin/lookup/datalookup.h"
#include "core/data/dataglobal.h"
#include "core/schnittstellen/dokumentenarchiv.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/forms/fensterbau.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/win/files.h"
#include "core/forms/ergebnisanzeige.h"

namespace {

const QString kTitel = QStringLiteral("Dokument in Zeichnungsarchiv übernehmen");

void info(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

} // namespace

// Builds the grid's popup once, while the contents of its submenus are made anew each time they
// open, so that they fit the current row and lists. The commands that change a row run inside
// guarded(). The order of a change is the same throughout: choose, set the field, save at once.
void TFArtikel_Zeichnungen::zellenAufbauen()
{
    // The default is the real file dialog. The commands call this function object instead of
    // QFileDialog, so it can be replaced, and they check it for being empty before the call.
    DateiWaehlen = [this](const QString& start, const QString& filter) {
        return QFileDialog::getOpenFileName(this, kTitel, start, filter);
    };
    auto* menue = new QMenu(dbgd_st_doc);
    menue->setObjectName(QStringLiteral("pm_Zellen"));
    QAction* pfad = menue->addAction(QStringLiteral("Datei ersetzen ..."));
    pfad->setObjectName(QStringLiteral("mi_PfadErsetzen"));
    QAction* datei = menue->addAction(QStringLiteral("Report-Datei wählen ..."));
    datei->setObjectName(QStringLiteral("mi_Reportdatei"));
    QMenu* namen = menue->addMenu(QStringLiteral("Reportname"));
    namen->setObjectName(QStringLiteral("pm_Reportname"));
    QMenu* objekte = menue->addMenu(QStringLiteral("Dokument mit Report ausgeben"));
    objekte->setObjectName(QStringLiteral("pm_Reportobjekt"));
    QMenu* klassen = menue->addMenu(QStringLiteral("Dokumentenklasse"));
    klassen->setObjectName(QStringLiteral("pm_Dokumentenklasse"));
    // "name TAB number" lines into a menu whose entries store the number
    const auto auswahlFuellen = [this](QMenu* m, const QStringList& zeilen, const QString& feld) {
        // The submenu is filled at each opening; without clear() its entries would double each
        // time.
        m->clear();
        if (zeilen.isEmpty()) {
            m->addAction(QStringLiteral("<keine>"))->setEnabled(false);
            return;
        }
        for (const QString& z : zeilen) {
            const QString name = z.section(QLatin1Char('\t'), 0, 0);
            bool ok = false;
            // "Fertigung", a tab and "12" give an entry "Fertigung" that stores 12. An empty name
            // with 0 shows as "<keine>" and passes 0, which empties the column. Text that is not a
            // number leaves ok false and also counts as 0.
            const int nr = z.section(QLatin1Char('\t'), 1, 1).trimmed().toInt(&ok);
            m->addAction(name.isEmpty() ? QStringLiteral("<keine>") : name, this, [this, feld, nr, ok] {
                mv::vcl::guarded([this, feld, nr, ok] { Nummer_Setzen(feld, ok && nr > 0 ? nr : 0); });
            });
        }
    };
    // The helper and the menu pointers are captured by value because they are locals of this
    // method, while the connection outlives it; captured by reference they would dangle at the
    // first opening.
    connect(objekte, &QMenu::aboutToShow, this,
            [=, this] { auswahlFuellen(objekte, Reportobjekte(), QStringLiteral("REPORT_OBJEKT_NUMMER")); });
    connect(klassen, &QMenu::aboutToShow, this,
            [=, this] { auswahlFuellen(klassen, Dokumentenklassen(), QStringLiteral("NUMMER_DOK_TYP")); });
    connect(pfad, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Pfad_Ersetzen(); }); });
    connect(datei, &QAction::triggered, this, [this] {
        mv::vcl::guarded([this] {
            // The dialog starts at the report file already entered, or else at the configured
            // report folder. A cancelled dialog gives an empty string and leaves the row
            // unchanged.
            QString start = qry_St_Dokumente->fieldByName(QStringLiteral("REPORTDATEI")).asString().trimmed();
            if (start.isEmpty() && _dataGlobal)
                start = _dataGlobal->PFADVORGABE_ARTIKEL_REPORTS;
            const QString d = DateiWaehlen ? DateiWaehlen(mv::win::localPath(start), QStringLiteral("Rave-Reports (*.rav)"))
                                           : QString();
            if (!d.isEmpty())
                Reportdatei_Setzen(d);
        });
    });
    connect(namen, &QMenu::aboutToShow, this, [this, namen] {
        namen->clear();
        // With no usable report file, Reportnamen() shows its message while the submenu is
        // opening, and the submenu stays empty. Each entry keeps its own copy of the name, since n
        // is gone once the loop ends.
        for (const QString& n : Reportnamen())
            namen->addAction(n, this, [this, n] { mv::vcl::guarded([this, n] { Reportname_Setzen(n); }); });
    });
    // Set at each opening because the current row may have changed. Replacing the file is barred
    // for archive rows: Aktuelle_Datei() prefers the archive number, so a new file name would have
    // no effect there. The report commands need only a row.
    connect(menue, &QMenu::aboutToShow, this, [this, pfad, datei, namen, objekte, klassen] {
        const bool zeile = qry_St_Dokumente->active() && !qry_St_Dokumente->isEmpty();
        const bool dms = zeile && qry_St_Dokumente->fieldByName(QStringLiteral("DMS_DOKUMENT_NR")).asInteger() > 0;
        pfad->setEnabled(zeile && !dms);
        datei->setEnabled(zeile);
        namen->setEnabled(zeile);
        objekte->setEnabled(zeile);
        klassen->setEnabled(zeile);
    });
    dbgd_st_doc->PopupMenu = menue;
}

// Checks for a row itself, because Datei_Uebernehmen() would otherwise take an empty list as a
// reason to create a new one.
void TFArtikel_Zeichnungen::Pfad_Ersetzen()
{
    if (!qry_St_Dokumente->active() || qry_St_Dokumente->isEmpty() || !DateiWaehlen)
        return;
    QString start = Aktuelle_Datei();
    if (start.isEmpty() && _dataGlobal)
        start = mv::win::localPath(_dataGlobal->PFADVORGABE_ARTIKEL_GRAFIK);
    const QString datei = DateiWaehlen(start, QStringLiteral("Alle Dokumente (*)"));
    if (!datei.isEmpty())
        Datei_Uebernehmen(datei, false);
}

// Writes one column of the current row and saves at once. False means there was no row or the save
// failed.
bool TFArtikel_Zeichnungen::zeileSpeichern(const QString& Feld, const QString& Wert, bool ReportnameLeeren)
{
    if (!qry_St_Dokumente->active() || qry_St_Dokumente->isEmpty())
        return false;
    // An edit already begun in the grid is continued, so its other changed columns are stored
    // together with this one.
    if (!qry_St_Dokumente->isEditing())
        qry_St_Dokumente->edit();
    qry_St_Dokumente->fieldByName(Feld).setAsString(Wert);
    if (ReportnameLeeren)
        qry_St_Dokumente->fieldByName(QStringLiteral("REPORTNAME")).clear();
    return _Speichern();
}

// Stores at most 250 characters and empties REPORTNAME in the same save, because the old name
// refers to a report in the previous file.
bool TFArtikel_Zeichnungen::Reportdatei_Setzen(const QString& Datei)
{
    return zeileSpeichern(QStringLiteral("REPORTDATEI"), Datei.left(250), true);
}

// An empty list has several causes: no current row, which stays silent, or an empty entry, a
// missing file or an unreadable project, each with its own message.
QStringList TFArtikel_Zeichnungen::Reportnamen()
{
    if (!qry_St_Dokumente->active() || qry_St_Dokumente->isEmpty())
        return {};
    const QString datei = qry_St_Dokumente->fieldByName(QStringLiteral("REPORTDATEI")).asString().trimmed();
    if (datei.isEmpty()) {
        info(QStringLiteral("Bitte Reportdatei angeben, aus der die\r\nverfügbaren Reporte angeboten werden sollen."));
        return {};
    }
    const QString pfad = mv::win::localPath(datei);
    if (!QFileInfo(pfad).isFile()) {
        info(QStringLiteral("Die Reportdatei \"") + datei + QStringLiteral("\" existiert nicht."));
        return {};
    }
    // The submenu calls this while opening, outside guarded(), so the exception is caught here and
    // shown instead of passing into Qt's signal handling.
    try {
        return mv::report::Project::reportNamesOf(pfad);
    } catch (const std::exception& e) {
        mv::vcl::messageDlg(QString::fromUtf8(e.what()), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return {};
    }
}

// Stores at most 50 characters and leaves REPORTDATEI as it is.
bool TFArtikel_Zeichnungen::Reportname_Setzen(const QString& Name)
{
    return zeileSpeichern(QStringLiteral("REPORTNAME"), Name.left(50), false);
}

QStringList TFArtikel_Zeichnungen::Reportobjekte()
{
    // the reports that may print documents, with an empty entry first
    QString text;
    if (_dataLookUp) {
        _dataLookUp->_Get_Reportobjekte_Liste(text, true, 0);
        _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
    }
    // The list arrives as one text with a line per report. SkipEmptyParts drops only lines with
    // nothing in them; the entry without a name still holds its tab and survives. Without
    // _dataLookUp the text is empty, the list too, and the menu shows its disabled "<keine>".
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QStringList TFArtikel_Zeichnungen::Dokumentenklassen()
{
    // the archive's document classes ("name TAB number")
    return Schnittstelle<IDokumentenarchiv>().Dokumentklassen();
}

// Zero or a negative number empties the column instead of storing 0, so "no choice" is held as
// NULL. As in zeileSpeichern(), an edit already open is continued and saved along with the number.
bool TFArtikel_Zeichnungen::Nummer_Setzen(const QString& Feld, int Nummer)
{
    if (!qry_St_Dokumente->active() || qry_St_Dokumente->isEmpty())
        return false;
    if (!qry_St_Dokumente->isEditing())
        qry_St_Dokumente->edit();
    mv::db::Field& f = qry_St_Dokumente->fieldByName(Feld);
    if (Nummer > 0)
        f.setAsInteger(Nummer);
    else
        f.clear();
    return _Speichern();
}
