/*
 * Identifier nodes store their ID upper-cased, so a lookup upper-cases its key once and compares
 * plainly, walking the list from the front.
 */
#include "IDList.h"

#include "Exceptions.h"
#include "Text.h"

void TIDNode::SetID(const std::string& ID) { FID = UpperCase(ID); }

TIDNode* TIDList::FindID(const std::string& ID) const {
    const std::string Key = UpperCase(ID);
    for (TQevNode* Node = Next(nullptr); Node; Node = Next(Node)) {
        auto* IDNode = dynamic_cast<TIDNode*>(Node);
        // A node of another class ends the search with an error.
        if (!IDNode) throw EInvalidCast();
        if (IDNode->GetID() == Key) return IDNode;
    }
    return nullptr;
}
