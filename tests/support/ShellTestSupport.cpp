/*
 * Clicks a list row as a user would: scrolled into view, its place checked, then clicked at its
 * centre.
 */
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

void ClickListRow(QListWidget* List, int Index) {
    List->scrollToItem(List->item(Index));
    const QRect R = List->visualItemRect(List->item(Index));
    // A failed assertion returns from here, so no click is sent.
    ASSERT_TRUE(R.isValid()) << "item " << Index << " has no place in the list";
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, R.center());
}
