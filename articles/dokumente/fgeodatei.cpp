/*
 * Shows a GEO file in a viewer, with its path in a read-only edit above. GeoDatei holds the
 * current path: it is set from outside before FormShow() and replaced in GeoDateiWaehlen(). Both
 * methods hand it to the edit and the viewer together, so the two stay in step.
 */
#include "articles/dokumente/fgeodatei.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/geoviewer/wowgeofileviewer.h"
#include "core/forms/fensterbau.h"
#include "core/services/shellstart.h"

TGeoFileF::TGeoFileF(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("GeoFileF"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setPosition(mv::vcl::FormPosition::OwnerFormCenter);
    setCaption(QStringLiteral("GeoFile anzeigen"));
    resize(640, 480);
    // The default is a folder, not a file; GeoDateiWaehlen() handles both.
    GeoDatei = QCoreApplication::applicationDirPath();

    auto* l = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("GeoFile-Pfad"), this));
    ed_GeoFile = fensterbau::benannt(new QLineEdit(this), "ed_GeoFile");
    ed_GeoFile->setReadOnly(true);
    zeile->addWidget(ed_GeoFile, 1);
    btn_GeoFile = fensterbau::benannt(new QToolButton(this), "btn_GeoFile");
    btn_GeoFile->setText(QStringLiteral("…"));
    btn_GeoFile->setToolTip(QStringLiteral("GeoFile auswählen"));
    zeile->addWidget(btn_GeoFile);
    l->addLayout(zeile);
    wowGEOFileViewer = fensterbau::benannt(new mv::comp::TwowGEOFileViewer(this), "wowGEOFileViewer");
    l->addWidget(wowGEOFileViewer, 1);
    connect(btn_GeoFile, &QToolButton::clicked, this, &TGeoFileF::GeoDateiWaehlen);
}

void TGeoFileF::FormShow()
{
    ed_GeoFile->setText(GeoDatei);
    wowGEOFileViewer->SetFilename(GeoDatei);
    if (!ArtikelNr.isEmpty())
        setCaption(QStringLiteral("GeoFile - Artikel: ") + ArtikelNr);
}

void TGeoFileF::GeoDateiWaehlen()
{
    const QFileInfo jetzt(GeoDatei);
    // A folder opens the dialog there with no file preselected. For /a/b.geo the dialog starts in
    // /a with that file.
    QString datei = jetzt.isDir() ? QString() : GeoDatei;
    const QString ordner = jetzt.isDir() ? jetzt.absoluteFilePath() : jetzt.absolutePath();
    if (!_Datei_Dialog(this, QStringLiteral("geo"), QStringLiteral("GEO-Dateien|*.geo|Alle Dateien|*.*"), ordner,
                       QStringLiteral("GeoFile auswählen"), datei, true, false, false, true))
        return;
    GeoDatei = datei;
    ed_GeoFile->setText(GeoDatei);
    wowGEOFileViewer->SetFilename(GeoDatei);
}

void TGeoFileF::doClose(mv::vcl::CloseAction& action)
{
    TFQuorForm_MV::doClose(action);
    // Set after the base class call so that its choice does not win. The form is freed on closing,
    // so pointers to it must not be used afterwards.
    action = mv::vcl::CloseAction::Free;
}
