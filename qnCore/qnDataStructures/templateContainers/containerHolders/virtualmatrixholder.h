#pragma once

#include <qnCore/qnDataStructures/templateContainers/interfaces/icolumnablecontainer.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/iiterable.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/irowablecontainer.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/irowiterator.h>

namespace Quenta {
namespace Containers {

// A matrix of cells over a store that supplies only its counts and a cell by row and column; the
// row and cell iterators of the row interfaces are built on those three operations.
template <class T>
class VirtualMatrixHolder : public IRowableContainer<T>
{
public:
    class MatrixHolderRowIterator;
    class MatrixHolderColumnIterator;

    // New iterators belong to the caller (Release); a cell iterator before its row iterator.
    IRowIterator<T>* CreateRowIterator() override { return new MatrixHolderRowIterator(this); }
    virtual IIterator<T>* CreateCellIterator(IRowIterator<T>* pRowIterator)
    {
        MatrixHolderRowIterator& rows = pRowIterator->template GetAs<MatrixHolderRowIterator>();
        return new MatrixHolderColumnIterator(&rows, rows.m_row);
    }
    virtual unsigned int GetRowCount() const = 0;
    virtual T& GetCell(IRowIterator<T>* pRowIterator, unsigned int column)
    {
        return GetCellAt(pRowIterator->template GetAs<MatrixHolderRowIterator>().m_row, column);
    }
    virtual unsigned int GetColumnCount() const = 0;
    virtual bool IsCellEnd(const IRowIterator<T>*, const IIterator<T>* pCellIterator) const
    {
        return Cells(pCellIterator).m_column >= GetColumnCount();
    }
    virtual bool IsRowEnd(const IRowIterator<T>* pRowIterator) const
    {
        return const_cast<IRowIterator<T>*>(pRowIterator)
                   ->template GetAs<MatrixHolderRowIterator>()
                   .m_row >= GetRowCount();
    }
    // A cell iterator over the current row; the row iterator moves on.
    virtual IIterator<T>* NextRow(IRowIterator<T>* pRowIterator)
    {
        IIterator<T>* pCells = CreateCellIterator(pRowIterator);
        ++pRowIterator->template GetAs<MatrixHolderRowIterator>().m_row;
        return pCells;
    }
    virtual T* NextCell(IRowIterator<T>*, IIterator<T>* pCellIterator)
    {
        MatrixHolderColumnIterator& cells = Cells(pCellIterator);
        T* pCell = &GetCellAt(cells.m_row, cells.m_column);
        ++cells.m_column;
        return pCell;
    }
    // A step back past the first column stops at the first column.
    virtual void SkipCells(IRowIterator<T>*, IIterator<T>* pCellIterator, int n)
    {
        MatrixHolderColumnIterator& cells = Cells(pCellIterator);
        const long long column = static_cast<long long>(cells.m_column) + n;
        cells.m_column = column < 0 ? 0u : static_cast<unsigned int>(column);
    }
    // No range check: callers stay below the counts.
    virtual T& GetCellAt(unsigned int row, unsigned int column) = 0;

    // A row of the matrix: readable by column, and iterable over its cells.
    class MatrixHolderRowIterator : public IRowIterator<T>,
                                    public IColumnableContainer<T>,
                                    public IIterable<T>
    {
    public:
        explicit MatrixHolderRowIterator(VirtualMatrixHolder* pMatrix) : m_pMatrix(pMatrix) {}

        T& GetByPosition(unsigned int column) override { return m_pMatrix->GetCell(this, column); }
        unsigned int GetCount() const override { return m_pMatrix->GetColumnCount(); }
        IIterator<T>* CreateCellIterator() { return m_pMatrix->CreateCellIterator(this); }
        IIterator<T>* Next() override { return m_pMatrix->NextRow(this); }
        bool IsEnd() const override { return m_pMatrix->IsRowEnd(this); }

        IIterator<T>* CreateIterator() const override
        {
            return m_pMatrix->CreateCellIterator(const_cast<MatrixHolderRowIterator*>(this));
        }
        bool IsEnd(const IIterator<T>* pCells) const override
        {
            return m_pMatrix->IsCellEnd(this, pCells);
        }
        T* Next(IIterator<T>* pCells) const override
        {
            return m_pMatrix->NextCell(const_cast<MatrixHolderRowIterator*>(this), pCells);
        }
        void Skip(IIterator<T>* pCells, int n) const override
        {
            m_pMatrix->SkipCells(const_cast<MatrixHolderRowIterator*>(this), pCells, n);
        }

    private:
        friend class VirtualMatrixHolder;
        VirtualMatrixHolder* m_pMatrix;
        unsigned int m_row = 0;
    };

    // The cells of one row, from column 0.
    class MatrixHolderColumnIterator : public IIterator<T>
    {
    public:
        MatrixHolderColumnIterator(MatrixHolderRowIterator* pRowIterator, unsigned int row)
            : m_pOwner(pRowIterator), m_pRowIterator(pRowIterator), m_row(row)
        {
        }
        // The row iterator has moved on since: the fresh iterator keeps this one's row.
        IIterator<T>* NewIterator() const override
        {
            return new MatrixHolderColumnIterator(m_pRowIterator, m_row);
        }
        bool IsEnd() const override { return m_pOwner->IsEnd(this); }
        T* Next() override { return m_pOwner->Next(this); }
        void Skip(int n) override { m_pOwner->Skip(this, n); }

    private:
        friend class VirtualMatrixHolder;
        IIterable<T>* m_pOwner;
        MatrixHolderRowIterator* m_pRowIterator;
        unsigned int m_row;
        unsigned int m_column = 0;
    };

private:
    static MatrixHolderColumnIterator& Cells(const IIterator<T>* pCellIterator)
    {
        return const_cast<IIterator<T>*>(pCellIterator)
            ->template GetAs<MatrixHolderColumnIterator>();
    }
};

} // namespace Containers
} // namespace Quenta
