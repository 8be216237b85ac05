#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

TTempFolder::TTempFolder() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "pelora-shell-XXXXXX").string();
    if (!mkdtemp(Pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    FPath = Pattern + "/";
}

TTempFolder::~TTempFolder() {
    std::error_code Error;
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, Error);
    std::filesystem::remove_all(FPath, Error);
}

void MakeFolder(const std::string& Path) { std::filesystem::create_directories(Path); }

void WriteTextFile(const std::string& Path, const std::string& Text) {
    MakeFolder(std::filesystem::path(Path).parent_path().string());
    std::ofstream File(Path, std::ios::binary);
    File << Text;
    if (!File) throw std::runtime_error("cannot write " + Path);
}

void ClickListRow(QListWidget* List, int Index) {
    List->scrollToItem(List->item(Index));
    const QRect R = List->visualItemRect(List->item(Index));
    ASSERT_TRUE(R.isValid()) << "item " << Index << " has no place in the list";
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, R.center());
}
