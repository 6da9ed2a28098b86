#pragma once
// TGeoFileF ("GeoFile anzeigen"): shows a ToPs GEO part file in the GEO
// viewer; the path can be chosen anew through the edit's button. The
// launcher sets GeoDatei and ArtikelNr and runs FormShow.
#include "core/forms/quorform_mv.h"

class QLineEdit;
class QToolButton;
namespace mv::comp {
class TwowGEOFileViewer;
}

class TGeoFileF : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TGeoFileF")
    Q_PROPERTY(QString GeoDatei MEMBER GeoDatei)
    Q_PROPERTY(QString ArtikelNr MEMBER ArtikelNr)
public:
    Q_INVOKABLE explicit TGeoFileF(QWidget* owner = nullptr);
    // path into the edit, the file into the viewer, the caption of the article
    Q_INVOKABLE void FormShow();
    // the edit's button: an open-file dialog at the current path
    void GeoDateiWaehlen();

    QString GeoDatei;
    QString ArtikelNr;
    QLineEdit* ed_GeoFile;
    QToolButton* btn_GeoFile;
    mv::comp::TwowGEOFileViewer* wowGEOFileViewer;

protected:
    void doClose(mv::vcl::CloseAction& action) override;
};
