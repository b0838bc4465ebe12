// Placeholder until the framework has its first source; remove it then.
namespace QEV {}
