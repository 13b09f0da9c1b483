// The link subsystem.
namespace {}
