// The main window's fonts looked up ahead on another thread, as the program
// does while it starts, against none looked up ahead: the same faces and the
// same pixels. Each start needs a process of its own (Qt's font database is
// one for the whole process), so the test binary draws the window in a child
// of itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <thread>

#include "FakePlatform.h"
#include "MainWindow.h"
#include "ShellTestSupport.h"
#include "Startup.h"

namespace {

const char* const DrawTo = "PELORA_TEST_DRAW_MAIN_WINDOW";
const char* const PrepareAhead = "PELORA_TEST_PREPARE_FONTS";

struct TDrawn {
    QImage Picture;
    QByteArray Faces;
};

TDrawn DrawInChild(const QString& Folder, bool Prepared) {
    const QString Path = Folder + (Prepared ? "/prepared.png" : "/plain.png");
    QProcess Child;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(DrawTo, Path);
    Env.insert(PrepareAhead, Prepared ? "1" : "0");
    Child.setProcessEnvironment(Env);
    Child.setProcessChannelMode(QProcess::ForwardedChannels);
    Child.start(QCoreApplication::applicationFilePath(), {});
    EXPECT_TRUE(Child.waitForFinished(60000));
    EXPECT_EQ(Child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Child.exitCode(), 0);
    QFile Faces(Path + ".txt");
    EXPECT_TRUE(Faces.open(QIODevice::ReadOnly));
    return {QImage(Path), Faces.readAll()};
}

}  // namespace

int DrawMainWindowIfAsked() {
    const QByteArray Path = qgetenv(DrawTo);
    if (Path.isEmpty()) return -1;
    if (qgetenv(PrepareAhead) == "1") std::thread(PrepareMainWindowFonts).join();
    TFakePlatform Fake;
    TTempFolder Data;
    TRecordingWorld World;
    ResetStartupState();
    DataFolder = Data.Path();
    TMainWindow Form(World);
    Form.tmrTick->stop();
    Form.show();
    if (!QTest::qWaitForWindowExposed(&Form)) return 2;
    // A name selected, so that the list draws its highlighted row too.
    Form.lbxCountries->setCurrentRow(3);
    Form.lblVersion->show();
    if (!Form.grab().toImage().save(QString::fromLocal8Bit(Path))) return 3;
    QFile Faces(QString::fromLocal8Bit(Path) + ".txt");
    if (!Faces.open(QIODevice::WriteOnly)) return 4;
    for (QWidget* W : std::initializer_list<QWidget*>{&Form, Form.lblInstructions, Form.lblVersion, Form.lbxCountries,
                                                     Form.findChild<QWidget*>("pnlFrame")}) {
        const QFontInfo Info(W->font());
        Faces.write(QStringLiteral("%1: %2 %3 px %4\n")
                        .arg(W->objectName(), Info.family(), QString::number(Info.pixelSize()), Info.styleName())
                        .toUtf8());
    }
    return 0;
}

TEST(FontPreparationTest, WindowLooksTheSameWithItsFontsPreparedOnAnotherThread) {
    TTempFolder Folder;
    const QString Where = QString::fromStdString(Folder.Path());
    const TDrawn Plain = DrawInChild(Where, false);
    const TDrawn Prepared = DrawInChild(Where, true);
    ASSERT_FALSE(Plain.Picture.isNull());
    ASSERT_EQ(Plain.Picture.size(), QSize(592, 408));
    // Text was drawn: the names in the list are dark on white.
    const QImage List = Plain.Picture.copy(440, 2, 150, 400);
    int Dark = 0;
    for (int Y = 0; Y < List.height(); ++Y)
        for (int X = 0; X < List.width(); ++X) Dark += qGray(List.pixel(X, Y)) < 96;
    EXPECT_GT(Dark, 500);
    EXPECT_TRUE(Plain.Faces.contains("lbxCountries: Liberation Sans 11 px") ||
                Plain.Faces.contains("lbxCountries: Arial 11 px"))
        << Plain.Faces.constData();
    EXPECT_EQ(Prepared.Faces, Plain.Faces);
    EXPECT_TRUE(Prepared.Picture == Plain.Picture) << "the window draws differently with its fonts prepared ahead";
}
