// Keeps the library non-empty while its widgets are being added.
namespace ferrocast { namespace widgets { int moduleAnchor = 0; } }
