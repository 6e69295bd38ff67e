#pragma once
// Makes the data model's record types readable and writable in AMF3: the login record and every record nested
// in it under their message numbers, the reward record and the least design records under their dotted names.
// The modules that own them call this in their initialisation; registering twice changes nothing.
namespace vt {

class ModelTypes {
public:
    static void registerAll();
};

}  // namespace vt
