#pragma once

// Built with default visibility, as the class library is: type identities
// are the statics of inline functions and templates (TypeInfo<T>()), and a
// hidden copy here would make one type two, so that the property editors
// this library registers would match no property. The mark names the
// library's interface.
#define QX_DESIGNFW_EXPORT __attribute__((visibility("default")))
