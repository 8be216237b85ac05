#pragma once
// The About box: the program's title, a small map, a flashing line, the link
// to the maker's site and the start-up check box. It is made once at start-up
// and only shown and hidden afterwards, so its state lasts between showings.
#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "DialogLook.h"

namespace Ui {
class DlgAbout;
}

// Where the shell embeds the map picture.
inline constexpr const char* AboutPictureResource = ":/pictures/about_map.png";

// The map picture read from Path at 84 x 53 pixels; a plain light-blue
// picture of that size when it cannot be read.
QPixmap AboutPicture(const QString& Path = AboutPictureResource);

// Whether Address is a web address the link may open: an http or https
// address with a host. Anything else would hand the desktop a file or a
// program to start.
bool IsWebAddress(const std::string& Address);

// A timer that carries a number for its handler, here the index of the
// flashing line shown.
class TTaggedTimer : public QTimer {
public:
    using QTimer::QTimer;
    int Tag = 0;
};

class TDlgAbout : public QDialog {
    Q_OBJECT

public:
    // ShowSplash is the process-wide start-up setting: read once here into
    // the check box, written by the check box afterwards; it must outlive
    // the dialog. AppTitle begins the caption. Built on first show, the
    // dialog still starts its flashing line and its random colours now;
    // only its controls wait.
    TDlgAbout(bool& ShowSplash, const std::string& AppTitle, QWidget* Parent = nullptr, TBuild Build = TBuild::Now);
    ~TDlgAbout() override;

    void FormMouseMove();
    void lblURLMove();
    void lblURLClick();
    void tmrFlashTimer();
    void chkShowScreenClick();
    // Called when the user changes the check box, after ShowSplash has
    // taken its state: the choice is kept at once, not only at exit.
    std::function<void()> OnShowSplashChanged;

    void SetLinkHot(bool Hot);
    void FlashNext();

    // The flashing line changes every FlashInterval ms, also while the
    // dialog is hidden; only then no timer runs for it: the lines it would
    // have shown are caught up with when it opens.
    static constexpr int FlashInterval = 4000;

    bool LinkHot() const { return FLinkHot; }
    // Whether the controls exist yet.
    bool Built() const { return FUi != nullptr; }
    void setVisible(bool Visible) override;
    // The index of the home line shown (the flash timer's tag).
    int FlashIndex() const { return tmrFlash->Tag; }

protected:
    void mouseMoveEvent(QMouseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FormCreate();
    // The program's title followed by ": About", in the running language.
    QString Caption() const;
    // Makes the controls and gives them what the dialog's state says.
    void BuildControls();
    // The rights notice on one line whatever its language.
    void WidenRightsNotice();
    // The controls, made first if need be.
    Ui::DlgAbout& Controls();
    void ShowFlash();
    // Before the dialog shows: the lines the time since the last change
    // would have shown, then the timer for the next change.
    void CatchUpFlash();
    void RouteMouseMoves();

    std::unique_ptr<Ui::DlgAbout> FUi;
    TTaggedTimer* tmrFlash;
    bool& FShowSplash;
    std::string FAppTitle;
    bool FLinkHot = false;
    bool FURLPressed = false;
    QColor FFlashColour;
    // The clock reading (Platform().Clock()) of the last change of the line.
    uint32_t FFlashedAt = 0;
    // The controls whose pointer moves count as moves over the dialog, and
    // those that count as moves over the link.
    QSet<QObject*> FFormMoveSources;
    QSet<QObject*> FLinkMoveSources;
};
