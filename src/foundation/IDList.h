#pragma once
// List nodes with an identifier kept in upper case, and the lists that find
// them without regard to the case of ASCII letters. Rooms and hit boxes are
// identifier nodes.
#include <string>

#include "QevList.h"

class TIDNode : public TQevNode {
public:
    explicit TIDNode(const std::string& ID) { SetID(ID); }
    const std::string& GetID() const { return FID; }

protected:
    void SetID(const std::string& ID);

private:
    std::string FID;
};

class TIDList : public TQevList {
public:
    // The first node, from the front, whose ID equals ID upper-cased; nil when
    // none does. A node that is not an identifier node raises EInvalidCast.
    TIDNode* FindID(const std::string& ID) const;
};

class TGameIDList : public TIDList {};
